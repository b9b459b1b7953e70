// A small static web server on 127.0.0.1 for the page's tests and measurements: it serves
// the files of one folder, with the types a browser needs to take them, and counts the
// requests it answers.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

/**
 * Serves `folder` on a free port of 127.0.0.1 and resolves to { url, requests, close() }:
 * the address of the folder (ending in '/'), the paths asked for so far, and a function
 * that stops the server and ends its connections. `headers` go out with every answer
 * (for instance those that make the page cross-origin isolated).
 */
export async function serveFolder(folder, headers = {}) {
  const root = path.resolve(folder);
  const requests = [];
  const server = createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    requests.push(address.pathname);
    let file = path.join(root, decodeURIComponent(address.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) file = null;
    try {
      if (file && statSync(file).isDirectory()) file = path.join(file, 'index.html');
      if (file && !statSync(file).isFile()) file = null;
    } catch {
      file = null;
    }
    if (!file) {
      response.writeHead(404, { 'content-type': 'text/plain', ...headers });
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'no-cache',
      ...headers,
    });
    createReadStream(file).pipe(response);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () => new Promise((done) => {
      server.close(() => done());
      server.closeAllConnections();
    }),
  };
}

/** What makes a page cross-origin isolated, which gives it a finer performance.now(). */
export const ISOLATED = {
  'cross-origin-opener-policy': 'same-origin',
  'cross-origin-embedder-policy': 'require-corp',
};
