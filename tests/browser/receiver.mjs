// A stand-in for the contest's evaluation server: an HTTP server on loopback that
// records every request it gets (method, path with query, headers, raw body) and
// answers with a small page.
import { createServer } from 'node:http';

const answerPage =
  '<!DOCTYPE html><html><head><title>received</title><link rel="icon" href="data:,">' +
  '</head><body>received</body></html>';

// Starts listening on 127.0.0.1, on a port that the system picks.
export async function startReceiver() {
  const requests = [];
  const waiting = [];
  const server = createServer((req, res) => {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => {
      const request = {
        method: req.method,
        url: req.url,
        headers: req.headers,
        body: Buffer.concat(chunks),
      };
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', Connection: 'close' });
      res.end(answerPage);
      requests.push(request);
      while (waiting.length > 0 && requests.length > 0) waiting.shift()(requests.shift());
    });
  });

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      server.off('error', reject);
      resolve();
    });
  });

  return {
    port: server.address().port,
    // The next request not yet taken, in the order they arrived.
    nextRequest(timeoutMs = 15000) {
      if (requests.length > 0) return Promise.resolve(requests.shift());
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
          const at = waiting.indexOf(deliver);
          if (at >= 0) waiting.splice(at, 1);
          reject(new Error(`the receiver got no request within ${timeoutMs} ms`));
        }, timeoutMs);
        const deliver = (request) => {
          clearTimeout(timer);
          resolve(request);
        };
        waiting.push(deliver);
      });
    },
    // Requests that arrived and were not taken.
    pending() {
      return requests.splice(0);
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

// An application/x-www-form-urlencoded body as [name, value] pairs in posted order, the
// values as the bytes that were sent (percent escapes and "+" decoded, no character set
// assumed), so that repeated names and non-ASCII bytes survive.
export function formFields(body) {
  const text = body.toString('latin1');
  if (text === '') return [];
  return text.split('&').map((pair) => {
    const equals = pair.indexOf('=');
    const name = equals < 0 ? pair : pair.slice(0, equals);
    const value = equals < 0 ? '' : pair.slice(equals + 1);
    return [decodeFormBytes(name), decodeFormBytes(value)];
  });
}

function decodeFormBytes(text) {
  const bytes = [];
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (c === '+') {
      bytes.push(0x20);
    } else if (c === '%' && /^[0-9A-Fa-f]{2}$/.test(text.slice(i + 1, i + 3))) {
      bytes.push(parseInt(text.slice(i + 1, i + 3), 16));
      i += 2;
    } else {
      bytes.push(text.charCodeAt(i));
    }
  }
  return Buffer.from(bytes);
}
