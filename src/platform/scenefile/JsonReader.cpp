#include "platform/scenefile/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace soak {

using json = nlohmann::ordered_json;

namespace {

// Objects and lists start with room for a few members: an object grown one key at a
// time copied its keys and the values before them at every step.
constexpr std::size_t kObjectRoom = 8;
constexpr std::size_t kArrayRoom = 4;
// The quick reader calls itself once per level: deeper text (no scene file nests half
// as deep) is left to the library's reader, which keeps its levels on the heap, so that
// the quick one stays well inside the browser build's small stack.
constexpr int kQuickDepth = 64;

/// Builds the document from the library's reader, as its own builder does, refusing it
/// at the first value inside more than `maxDepth` objects and lists (what a parse
/// callback would check, without a call through a std::function for every value).
class DocumentBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  DocumentBuilder(json& doc, int maxDepth)
      : doc_(doc), maxDepth_(static_cast<std::size_t>(maxDepth)) {}

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(number_integer_t v) { return value(v); }
  bool number_unsigned(number_unsigned_t v) { return value(v); }
  bool number_float(number_float_t v, const string_t&) { return value(v); }
  bool string(string_t& v) { return value(v); }
  bool binary(binary_t& v) { return value(std::move(v)); }
  bool start_object(std::size_t) {
    json* o = place(json::value_t::object);
    o->get_ptr<json::object_t*>()->reserve(kObjectRoom);
    open_.push_back(o);
    return true;
  }
  bool key(string_t& k) {
    deeper();
    // A repeated key keeps its first place and takes the later value, as the library's.
    member_ = &(*open_.back()->get_ptr<json::object_t*>())[k];
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    json* a = place(json::value_t::array);
    a->get_ptr<json::array_t*>()->reserve(kArrayRoom);
    open_.push_back(a);
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Error>
  bool parse_error(std::size_t, const std::string&, const Error& e) {
    throw e;
  }

 private:
  // An event inside more open objects and lists than the limit.
  void deeper() const {
    if (open_.size() > maxDepth_) throw JsonTooDeep{};
  }
  template <class V>
  json* place(V&& v) {
    deeper();
    if (open_.empty()) {
      doc_ = json(std::forward<V>(v));
      return &doc_;
    }
    if (auto* a = open_.back()->get_ptr<json::array_t*>()) {
      a->emplace_back(std::forward<V>(v));
      return &a->back();
    }
    *member_ = json(std::forward<V>(v));
    return member_;
  }
  template <class V>
  bool value(V&& v) {
    place(std::forward<V>(v));
    return true;
  }

  json& doc_;
  std::size_t maxDepth_;
  std::vector<json*> open_;  // the objects and lists being read, innermost last
  json* member_ = nullptr;   // the value of the key just read
};

/// Thrown by the quick reader at anything it leaves to the library.
struct NotSure {};

/// A recursive reader of plain JSON: ASCII text, the short escapes, numbers that fit
/// 64 bits, at most kQuickDepth levels.
class QuickReader {
 public:
  QuickReader(std::string_view text, int maxDepth)
      : p_(text.data()),
        end_(text.data() + text.size()),
        maxDepth_(std::min(maxDepth, kQuickDepth)) {}

  void document(json& out) {
    space();
    value(out, 0);
    space();
    if (p_ != end_) throw NotSure{};
  }

 private:
  void space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  char peek() const { return p_ != end_ ? *p_ : '\0'; }
  void expect(char c) {
    if (p_ == end_ || *p_ != c) throw NotSure{};
    ++p_;
  }
  void word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w)
      throw NotSure{};
    p_ += w.size();
  }

  // `open` objects and lists hold this value.
  void value(json& out, int open) {
    if (open > maxDepth_) throw NotSure{};
    switch (peek()) {
      case '{':
        object(out, open);
        return;
      case '[':
        array(out, open);
        return;
      case '"': {
        std::string s;
        string(s);
        out = std::move(s);
        return;
      }
      case 't':
        word("true");
        out = true;
        return;
      case 'f':
        word("false");
        out = false;
        return;
      case 'n':
        word("null");
        out = nullptr;
        return;
      default:
        number(out);
        return;
    }
  }

  void object(json& out, int open) {
    ++p_;
    out = json::object();
    auto& members = *out.get_ptr<json::object_t*>();
    members.reserve(kObjectRoom);
    space();
    if (peek() == '}') {
      ++p_;
      return;
    }
    if (open + 1 > maxDepth_) throw NotSure{};
    std::string key;
    for (;;) {
      space();
      if (peek() != '"') throw NotSure{};
      key.clear();
      string(key);
      space();
      expect(':');
      space();
      // A repeated key keeps its first place and takes the later value, as the library's.
      value(members[key], open + 1);
      space();
      if (peek() == ',') {
        ++p_;
        continue;
      }
      expect('}');
      return;
    }
  }

  void array(json& out, int open) {
    ++p_;
    out = json::array();
    auto& items = *out.get_ptr<json::array_t*>();
    items.reserve(kArrayRoom);
    space();
    if (peek() == ']') {
      ++p_;
      return;
    }
    for (;;) {
      space();
      value(items.emplace_back(), open + 1);
      space();
      if (peek() == ',') {
        ++p_;
        continue;
      }
      expect(']');
      return;
    }
  }

  void string(std::string& out) {
    ++p_;  // the opening quote
    for (;;) {
      const char* run = p_;
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      out.append(run, p_);
      if (p_ == end_) throw NotSure{};
      const char c = *p_++;
      if (c == '"') return;
      if (c != '\\' || p_ == end_) throw NotSure{};  // a control character or a byte past ASCII
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          throw NotSure{};  // \u and anything else
      }
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  void number(json& out) {
    const char* start = p_;
    const bool negative = peek() == '-';
    if (negative) ++p_;
    if (!digit(peek())) throw NotSure{};
    if (*p_ == '0') {
      ++p_;
    } else {
      while (digit(peek())) ++p_;
    }
    const char* intEnd = p_;
    bool integer = true;
    if (peek() == '.') {
      integer = false;
      ++p_;
      if (!digit(peek())) throw NotSure{};
      while (digit(peek())) ++p_;
    }
    if (peek() == 'e' || peek() == 'E') {
      integer = false;
      ++p_;
      if (peek() == '+' || peek() == '-') ++p_;
      if (!digit(peek())) throw NotSure{};
      while (digit(peek())) ++p_;
    }
    if (integer) {
      const char* digits = start + (negative ? 1 : 0);
      // 18 digits fit either sign; longer ones are the library's to judge.
      if (intEnd - digits > 18) throw NotSure{};
      std::uint64_t v = 0;
      for (const char* d = digits; d != intEnd; ++d) v = v * 10 + static_cast<unsigned>(*d - '0');
      if (negative) {
        out = -static_cast<json::number_integer_t>(v);
      } else {
        out = static_cast<json::number_unsigned_t>(v);
      }
      return;
    }
    // The library reads a number with the C library's strtod, as here.
    std::string text(start, p_);
    char* stop = nullptr;
    const double v = std::strtod(text.c_str(), &stop);
    // The library refuses a number too large for a double.
    if (stop != text.c_str() + text.size() || !std::isfinite(v)) throw NotSure{};
    out = v;
  }

  const char* p_;
  const char* end_;
  int maxDepth_;
};

}  // namespace

json readJsonDocumentSlowly(std::string_view text, int maxDepth) {
  json doc;
  DocumentBuilder builder(doc, maxDepth);
  // The same input as json::parse of a string_view takes, so that both share one lexer.
  nlohmann::detail::parser<json, nlohmann::detail::iterator_input_adapter<const char*>> parser(
      nlohmann::detail::input_adapter(text.data(), text.data() + text.size()));
  parser.sax_parse(&builder, true);
  return doc;
}

json readJsonDocument(std::string_view text, int maxDepth) {
  json doc;
  try {
    QuickReader(text, maxDepth).document(doc);
    return doc;
  } catch (const NotSure&) {
  }
  return readJsonDocumentSlowly(text, maxDepth);
}

}  // namespace soak
