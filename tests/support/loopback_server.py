"""A web server on 127.0.0.1 for the tests: serves one folder, writes the
chosen port as its first line on standard output and appends every request
line to a log file. A few path prefixes make the server misbehave on
purpose:

  /cut/<file>          announces the file's length, sends only its first
                       half and closes the connection
  /slow/<ms>/<file>    sends the file in ten pieces, <ms> milliseconds apart
  /stall/<file>        sends the first half, then nothing for a minute
  /status/<code>       answers with that status and a short body
  /loop/<n>            redirects to /loop/<n+1>, for ever
  /redirect/<url>      redirects to the rest of the path, taken as an address
  /huge                announces a body of a terabyte and sends a little
"""

import http.server
import os
import sys
import time


def main():
    folder, log_path = sys.argv[1], sys.argv[2]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def log_request(self, code="-", size="-"):
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(self.command + " " + self.path + "\n")

        def log_message(self, format, *args):
            pass

        def read_served(self, name):
            with open(os.path.join(folder, name), "rb") as f:
                return f.read()

        def send_head_only(self, code, length=None, location=None):
            self.send_response(code)
            if location is not None:
                self.send_header("Location", location)
            if length is not None:
                self.send_header("Content-Length", str(length))
            self.end_headers()

        def send_pieces(self, body, pieces, pause):
            step = max(1, (len(body) + pieces - 1) // pieces)
            for start in range(0, len(body), step):
                self.wfile.write(body[start:start + step])
                self.wfile.flush()
                time.sleep(pause)

        def do_GET(self):
            path = self.path
            try:
                if path.startswith("/cut/"):
                    body = self.read_served(path[len("/cut/"):])
                    self.send_head_only(200, len(body))
                    self.wfile.write(body[: len(body) // 2])
                    self.wfile.flush()
                    self.close_connection = True
                elif path.startswith("/slow/"):
                    ms, name = path[len("/slow/"):].split("/", 1)
                    body = self.read_served(name)
                    self.send_head_only(200, len(body))
                    self.send_pieces(body, 10, int(ms) / 1000.0)
                elif path.startswith("/stall/"):
                    body = self.read_served(path[len("/stall/"):])
                    self.send_head_only(200, len(body))
                    self.wfile.write(body[: len(body) // 2])
                    self.wfile.flush()
                    time.sleep(60)
                elif path.startswith("/status/"):
                    body = b"status page"
                    self.send_head_only(int(path[len("/status/"):]), len(body))
                    self.wfile.write(body)
                elif path.startswith("/loop/"):
                    self.send_head_only(302, 0, "/loop/" + str(int(path[len("/loop/"):]) + 1))
                elif path.startswith("/redirect/"):
                    self.send_head_only(302, 0, path[len("/redirect/"):])
                elif path == "/huge":
                    self.send_head_only(200, 10 ** 12)
                    self.wfile.write(b"x" * 1000)
                    self.wfile.flush()
                    self.close_connection = True
                else:
                    super().do_GET()
            except (BrokenPipeError, ConnectionResetError):
                pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
