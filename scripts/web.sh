#!/usr/bin/env bash
# Builds the game for the browser (the web preset) and serves it, so that it can be
# played in a browser on this machine or, with --lan, on a phone on the same network.
#
#   bash scripts/web.sh [--lan] [--port N] [--no-build]
#     --lan       listen on every network interface, not only on this machine
#     --port N    the port to listen on (8080)
#     --no-build  serve what was built last
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

host=127.0.0.1
port=8080
build=1
while (($#)); do
  case "$1" in
    --lan) host=0.0.0.0 ;;
    --port)
      if [[ $# -lt 2 || ! "$2" =~ ^[0-9]+$ ]]; then
        echo "web: --port needs a number" >&2
        exit 2
      fi
      port="$2"
      shift
      ;;
    --no-build) build=0 ;;
    -h | --help)
      sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web: unknown option '$1' (try --help)" >&2
      exit 2
      ;;
  esac
  shift
done

site=build/web/site
if ((build)); then
  bash scripts/deps.sh
  # Emscripten's optimiser is a node program that needs Debian's acorn module, and
  # Debian's emscripten keeps its libraries in a frozen cache of its own.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  unset EM_CACHE
  # The players' site, with link-time optimisation (the test command builds without).
  cmake --preset web -DSOAK_WEB_LTO=ON
  cmake --build --preset web -j "$(nproc)" --target soakaway_web
fi
if [[ ! -f "$site/index.html" ]]; then
  echo "web: $site/index.html is missing; run without --no-build" >&2
  exit 1
fi

echo "web: serving $site"
if [[ "$host" == 0.0.0.0 ]]; then
  addresses="$(hostname -I 2>/dev/null || true)"
  if [[ ! "$addresses" =~ [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+ ]]; then
    echo "web: open http://THIS-MACHINE'S-ADDRESS:$port/ on a phone on the same network"
  fi
  for a in $addresses; do
    [[ "$a" == *:* ]] && continue  # the server listens on IPv4 only
    echo "web: on a phone on the same network, open http://$a:$port/"
  done
fi
echo "web: on this machine, open http://127.0.0.1:$port/ (Ctrl+C stops)"

# A static server that names wasm correctly (browsers compile it while it loads
# only then), sends the gzipped copy the build keeps beside a file to a browser that
# takes gzip, and asks browsers to check for a newer build on every load.
exec python3 - "$site" "$host" "$port" <<'EOF'
import functools
import http.server
import os
import sys

site, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
    }

    def takes_gzip(self):
        for item in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = item.partition(";")
            if name.strip().lower() == "gzip":
                q = params.replace(" ", "").lower()
                try:
                    return not q.startswith("q=") or float(q[2:]) > 0
                except ValueError:
                    return False
        return False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        # A copy older than its file is from an earlier build: the file goes as it is.
        if (not os.path.isfile(path) or not os.path.isfile(packed) or not self.takes_gzip()
                or os.path.getmtime(packed) < os.path.getmtime(path)):
            return super().send_head()
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=site))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
EOF
