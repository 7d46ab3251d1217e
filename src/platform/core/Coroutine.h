#pragma once
// The one place that knows where the standard library keeps coroutines:
// emscripten's library still has them only under <experimental/coroutine>.

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace soak::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace soak::co
#else
#include <experimental/coroutine>
namespace soak::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace soak::co
#endif
