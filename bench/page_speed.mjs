// The web page's compute time per frame in headless Chromium: the masses orbiting, the
// cross grid on (as the page starts), the page's own performance.now() around each frame
// (from the end of one message processing to the start of the next: step, rotation,
// drawing and handing the frame to the canvas). Prints the median and the 95th percentile.
// Usage: node bench/page_speed.mjs [build/web/raumwogen.html] [frames, default 600]
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, open, until } from '../tests/web/browser.mjs';

const page = path.resolve(process.argv[2] || 'build/web/raumwogen.html');
const frames = Number(process.argv[3] || 600);

const browser = await launch('chromium');
try {
  const { page: tab } = await open(browser, pathToFileURL(page).href);
  await tab.click('#Button8');
  // The first frames after a start are left out: the page is still settling.
  const start = await tab.evaluate(() => window.raumwogenStatus.frames);
  await until(tab, (n) => window.raumwogenStatus.frames >= n, start + 60 + frames, 600000);
  const times = (await tab.evaluate(() => window.raumwogenStatus.frameTimes())).slice(-frames);
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  const version = await browser.version();
  console.log(`${version}: ${times.length} frames, compute per frame median ${at(0.5).toFixed(2)} ms, ` +
    `95th percentile ${at(0.95).toFixed(2)} ms`);
} finally {
  await browser.close();
}
