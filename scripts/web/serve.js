#!/usr/bin/env node
// Serves the browser build's folder over plain HTTP, for playing and for the tests.
//   node scripts/web/serve.js DIR [--port N] [--lan]
// Without --lan only this machine can reach it (127.0.0.1); with --lan every network
// address of the machine answers, so a phone on the same network can open it.
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};

function serve(root, port, host) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    // Only files inside the folder: the resolved path must stay under it.
    const file = path.resolve(root, "." + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile() || (req.method !== "GET" && req.method !== "HEAD")) {
        res.writeHead(err || !st.isFile() ? 404 : 405).end();
        return;
      }
      res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream",
                          "Content-Length": st.size, "Cache-Control": "no-cache"});
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

function lanAddresses() {
  const out = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === "IPv4" && !a.internal) out.push(a.address);
  return out;
}

module.exports = {serve};

if (require.main === module) {
  const args = process.argv.slice(2);
  const dir = args.find((a, i) => !a.startsWith("--") && args[i - 1] !== "--port");
  const portAt = args.indexOf("--port");
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  const lan = args.includes("--lan");
  if (!dir || !fs.existsSync(path.join(dir, "index.html"))) {
    console.error("usage: serve.js DIR [--port N] [--lan]   (DIR holds the built index.html)");
    process.exit(2);
  }
  serve(dir, port, lan ? "0.0.0.0" : "127.0.0.1").then(() => {
    console.log(`Tessera is served at http://127.0.0.1:${port}/ (Ctrl-C stops it)`);
    if (lan) {
      const addresses = lanAddresses();
      console.log("On the network, for a phone on the same network:");
      for (const a of addresses) console.log(`  http://${a}:${port}/`);
      if (!addresses.length) console.log("  (this machine has no network address besides its own loopback)");
      console.log("Anyone on this network can open it. Over plain http a phone plays the game but will not");
      console.log("install it or keep it for offline play: browsers allow that only over https or on the");
      console.log("phone itself.");
    }
  }, (e) => {
    console.error(`cannot serve on port ${port}: ${e.message}`);
    process.exit(1);
  });
}
