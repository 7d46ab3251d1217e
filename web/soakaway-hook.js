// The test build of the page only: the browser test's queries on window.soakaway,
// linked in as a second emscripten JS library. Players' pages leave it out, and
// the driver behind it with it.

mergeInto(LibraryManager.library, {
  soak_page_hook: function() {
    var hook = window.soakaway || (window.soakaway = {});
    // An argument of a driver line, quoted.
    var quote = function(s) {
      return '"' + String(s).replace(/\\/g, '\\\\').replace(/"/g, '\\"') + '"';
    };
    // The object at `path` ("@Tag" or "Root/Child/#2") as JSON: its summary, one
    // component's fields, or one field, as the headless driver's `get` gives them.
    hook.query = function(path, component, field) {
      var line = 'get ' + [path, component, field].filter(function(a) {
        return a !== undefined && a !== null;
      }).map(quote).join(' ');
      var text = UTF8ToString(ccall('soak_web_query', 'number', ['string'], [line]));
      if (!Module['_soak_web_query_ok']()) throw new Error(text);
      return JSON.parse(text);
    };
    // Any other driver line, such as `store get KEY`, `events`, `label PATH` or `set ...`,
    // as JSON (null for a line that prints nothing): the word, then its arguments quoted.
    hook.run = function(command) {
      var line = [command].concat(Array.prototype.slice.call(arguments, 1).map(quote)).join(' ');
      var text = UTF8ToString(ccall('soak_web_query', 'number', ['string'], [line]));
      if (!Module['_soak_web_query_ok']()) throw new Error(text);
      return text === '' ? null : JSON.parse(text);
    };
    // The front end's own state: screen, safe area, pause, store, scene.
    hook.info = function() {
      return JSON.parse(UTF8ToString(Module['_soak_web_info']()));
    };
  },
});
