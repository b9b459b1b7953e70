// Where the page's main thread spends an animation frame in headless Chromium, by the
// browser's own trace events: each event's own time (its children's taken off), per frame,
// on the renderer's main thread and on its compositor thread, the largest first. Beside the
// window's page the trivial page (bench/trivial_page.html) at the same scale.
// Usage: node bench/page_trace.mjs [PAGE.html, default build/web/raumwogen.html]
//   [density, default 2] [throttle, default 4] [seconds, default 4] [rows, default 18]
//   [trivial: the trivial page at the density's scale instead]
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launch } from '../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const pageArg = args.find((arg) => arg.endsWith('.html'));
const trivial = args.includes('trivial');
const numbers = args.filter((arg) => !arg.endsWith('.html') && arg !== 'trivial').map(Number);
const [density = 2, throttle = 4, seconds = 4, rows = 18] = numbers;
const url = trivial
  ? `${pathToFileURL(path.join(here, 'trivial_page.html')).href}?scale=${density}`
  : `${pathToFileURL(path.resolve(pageArg || 'build/web/raumwogen.html')).href}#orbit`;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc',
  'gpu', 'viz', 'toplevel', 'v8', 'disabled-by-default-devtools.timeline.frame'];

const browser = await launch('chromium');
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: density });
  const client = await page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.goto(url);
  const count = trivial ? () => window.trivialStatus?.frames : () => window.raumwogenStatus?.frames;
  await page.waitForFunction(count, { timeout: 60000 });
  await sleep(1000);
  await page.tracing.start({ categories: CATEGORIES });
  const first = await page.evaluate(count);
  await sleep(seconds * 1000);
  const frames = (await page.evaluate(count)) - first;
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  const events = trace.traceEvents;
  const threadNames = new Map(events.filter((e) => e.ph === 'M' && e.name === 'thread_name')
    .map((e) => [`${e.pid}/${e.tid}`, e.args.name]));
  // Own time of the complete events of each thread: nested events are wholly inside their
  // parents, so a stack gives each its children's time.
  const byThread = new Map();
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    const key = `${e.pid}/${e.tid}`;
    if (!byThread.has(key)) byThread.set(key, []);
    byThread.get(key).push(e);
  }
  for (const [key, list] of byThread) {
    const name = threadNames.get(key) || key;
    if (!/CrRendererMain|Compositor|VizCompositor/.test(name) || list.length < 10 * frames) continue;
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const own = new Map();
    const stack = [];
    let busy = 0;
    for (const e of list) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) {
        stack.pop();
      }
      if (stack.length) {
        const parent = stack[stack.length - 1];
        own.set(parent.name, (own.get(parent.name) || 0) - e.dur);
      } else {
        busy += e.dur;
      }
      own.set(e.name, (own.get(e.name) || 0) + e.dur);
      stack.push(e);
    }
    console.log(`${name}: busy ${(busy / frames / 1000).toFixed(2)} ms a frame (${frames} frames ` +
      `in ${seconds} s, density ${density}, CPU ${throttle}x, ${trivial ? 'trivial page' : url})`);
    for (const [event, time] of [...own.entries()].sort((a, b) => b[1] - a[1]).slice(0, rows)) {
      console.log(`${(time / frames / 1000).toFixed(3).padStart(9)} ms  ${event}`);
    }
  }
} finally {
  await browser.close();
}
