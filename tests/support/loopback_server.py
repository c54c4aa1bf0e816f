"""A web server on 127.0.0.1 for the tests: serves one folder, writes the
chosen port as its first line on standard output and appends every request
line to a log file. Paths under /cut/ announce the file's length and send
only its first half before closing the connection."""

import http.server
import os
import sys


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

        def do_GET(self):
            if self.path.startswith("/cut/"):
                name = os.path.join(folder, self.path[len("/cut/"):])
                with open(name, "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            super().do_GET()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
