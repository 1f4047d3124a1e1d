// A static server for build/web on 127.0.0.1, with the types a browser needs
// to compile WebAssembly as it streams in. Each file goes out as the
// compressed copy beside it (FILE.br, else FILE.gz) that the browser
// accepts, as any host serving the page should. No caching headers: a test
// always sees the build it was started on.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on a free port, or on `port`; resolves to the server, whose address() has the port.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(base, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] ?? '')
      .split(',')
      .map((part) => part.trim().split(';')[0]);
    const encoding = ['br', 'gzip'].find(
      (e) => accepted.includes(e) && fs.existsSync(file + (e === 'br' ? '.br' : '.gz')),
    );
    const sent = encoding ? file + (encoding === 'br' ? '.br' : '.gz') : file;
    fs.readFile(sent, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
        Vary: 'Accept-Encoding',
        ...(encoding ? { 'Content-Encoding': encoding } : {}),
      });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// `node serve.mjs [folder]`: serve the build by hand.
if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] ?? path.join(import.meta.dirname, '../../build/web');
  const server = await serve(root);
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
