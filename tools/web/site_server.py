#!/usr/bin/env python3
"""Serves a built site folder for tools/web/serve, until stopped (Ctrl-C).

    site_server.py HOST PORT ROOT   serve ROOT, and print the address a browser opens
    site_server.py --check HOST PORT   only see that HOST and PORT can be listened on

A host or port it cannot listen on is refused with one line, and exit status 2.
"""
import functools
import http.server
import socket
import subprocess
import sys

EVERY_ADDRESS = ("0.0.0.0", "::")


class Refused(Exception):
    pass


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def __init__(self, host, port, handler):
        if ":" in host:
            self.address_family = socket.AF_INET6
        super().__init__((host, port), handler)


def listen(host, port_text, root="."):
    """The server, listening; Refused, saying why, when it cannot."""
    if not host:
        raise Refused("--host needs an address: 127.0.0.1 (the default), 0.0.0.0 for every "
                      "address of this machine, or one of them")
    if not port_text.isdigit() or int(port_text) > 65535:
        raise Refused(f"port {port_text}: a port is 0 (any free one) to 65535")
    port = int(port_text)
    try:
        return Server(host, port, functools.partial(Handler, directory=root))
    except (socket.gaierror, UnicodeError):
        raise Refused(f"--host {host}: not an address of this machine") from None
    except (OSError, OverflowError, ValueError) as error:
        why = getattr(error, "strerror", None) or str(error)
        raise Refused(f"cannot listen on {host} port {port}: {why}") from None


def addresses_to_open(host):
    """The addresses a browser can open for a server on `host`, and a note when the only
    one known is this machine's own loopback."""
    if host not in EVERY_ADDRESS:
        return [host], None
    # Every address of this machine: the one a phone on the same network reaches.
    try:
        found = subprocess.run(["hostname", "-I"], capture_output=True, text=True).stdout.split()
    except OSError:
        found = []
    shown = [a for a in found if host == "::" or ":" not in a]
    if shown:
        return shown, None
    return ["127.0.0.1"], "(on every address; no other address of this machine is known here)"


def main(args):
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    if len(args) != (2 if check else 3):
        print("usage: site_server.py [--check] HOST PORT [ROOT]", file=sys.stderr)
        return 2
    host, port = args[0], args[1]
    try:
        server = listen(host, port, *args[2:])
    except Refused as refused:
        print(refused, file=sys.stderr)
        return 2
    if check:
        server.server_close()
        return 0
    shown, note = addresses_to_open(host)
    for address in shown:
        name = f"[{address}]" if ":" in address else address
        line = f"Fourteen Days: http://{name}:{server.server_address[1]}/"
        print(line + (" " + note if note else ""), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
