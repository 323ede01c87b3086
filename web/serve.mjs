// A static server for the built site: `node web/serve.mjs DIR [PORT]` serves
// DIR at http://127.0.0.1:PORT/ until interrupted. Any web server does as
// well, as long as it sends .wasm as application/wasm.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

export const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".bmp": "image/bmp",
  ".ico": "image/x-icon",
  ".cur": "image/x-icon",
  ".wav": "audio/wav",
  ".ttf": "font/ttf",
  ".tsv": "text/tab-separated-values; charset=utf-8",
};

// Starts serving; resolves to the server once it listens. Every response is
// gzip-compressed where the browser accepts it, as a web server would send it;
// `sent` adds up the bytes that went out. A file is compressed once and kept
// compressed until it changes, as web servers keep or precompress them: the
// game's first visit asks for a dozen files at once, and compressing them
// again for each request would keep the browser waiting on this server.
export function serve(dir, port = 0, host = "127.0.0.1") {
  const root = resolve(dir);
  const compressed = new Map();  // file -> { mtimeMs, size, body }
  const gzipped = (file, info, body) => {
    const kept = compressed.get(file);
    if (kept && kept.mtimeMs === info.mtimeMs && kept.size === info.size) return kept.body;
    const fresh = gzipSync(body, { level: 9 });
    compressed.set(file, { mtimeMs: info.mtimeMs, size: info.size, body: fresh });
    return fresh;
  };
  const server = createServer(async (req, res) => {
    try {
      let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (!file.startsWith(root)) throw new Error("outside");
      const info = await stat(file);
      if (!info.isFile()) throw new Error("not a file");
      let body = await readFile(file);
      const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        body = gzipped(file, info, body);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      server.sent += body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
    }
  });
  server.sent = 0;
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port = "8080"] = process.argv.slice(2);
  const server = await serve(dir, Number(port));
  console.log(`QX Nurvo: http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
