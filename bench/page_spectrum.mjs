// How long the measuring window's spectrum takes in the page, in headless Chromium: the page
// opened with its measuring window (PAGE.html#probe=46,66), "Massen bewegen" clicked, and once
// the first 2 048 frames are there, the times of `count` spectra (the window takes one at most
// once a second, after a frame), first as the page runs, then with the CPU slowed down
// `throttle` times (DevTools' CPU throttling); per phase their median and the worst, and the
// frames a second. `rounds` times over, each round in a new tab. The page is served from
// 127.0.0.1, cross-origin isolated, so that its clock counts in 5 µs.
// Usage: node bench/page_spectrum.mjs [PAGE.html, default build/web/raumwogen.html]
//   [count, default 20] [throttle, default 6] [rounds, default 2]
import path from 'node:path';

import { launch, open, until } from '../tests/web/browser.mjs';
import { ISOLATED, serveFolder } from '../tests/web/server.mjs';

const args = process.argv.slice(2);
const page = path.resolve(args.find((arg) => arg.endsWith('.html')) || 'build/web/raumwogen.html');
const numbers = args.filter((arg) => !arg.endsWith('.html')).map(Number);
const count = numbers[0] || 20;
const throttle = numbers[1] || 6;
const rounds = numbers[2] || 2;

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

// The times of the next `wanted` spectra, and the frames a second meanwhile.
async function spectra(tab, wanted = count) {
  const taken = await tab.evaluate(() => window.raumwogenStatus.spectrumTimes().length);
  const begin = await tab.evaluate(() => [window.raumwogenStatus.frames, performance.now()]);
  await until(tab, (n) => window.raumwogenStatus.spectrumTimes().length >= n, taken + wanted,
    (wanted + 30) * 2000);
  const end = await tab.evaluate(() => [window.raumwogenStatus.frames, performance.now()]);
  const times = (await tab.evaluate(() => window.raumwogenStatus.spectrumTimes())).slice(taken);
  return { times, fps: (end[0] - begin[0]) * 1000 / (end[1] - begin[1]) };
}

const describe = (label, { times, fps }) => `${label}: ${times.length} spectra, median ` +
  `${quantile(times, 0.5).toFixed(3)} ms, worst ${Math.max(...times).toFixed(3)} ms ` +
  `(${times.map((time) => time.toFixed(3)).join(' ')}); ${fps.toFixed(1)} frames a second`;

const server = await serveFolder(path.dirname(page), ISOLATED);
const browser = await launch('chromium');
try {
  console.log(await browser.version());
  for (let round = 1; round <= rounds; ++round) {
    const { page: tab } = await open(browser, `${server.url}${path.basename(page)}#probe=46,66`);
    if (!await tab.evaluate(() => crossOriginIsolated)) throw new Error('the page is not isolated');
    if (!await tab.evaluate(() => window.raumwogenStatus.spectrumTimes)) {
      throw new Error('the page keeps no spectrum times');
    }
    await tab.click('#Button8');
    // The first spectrum comes 2 048 frames after the restart.
    await until(tab, () => window.raumwogenStatus.spectrumTimes().length > 0, undefined, 120000);
    console.log(describe(`round ${round}, as it runs`, await spectra(tab)));
    const session = await tab.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await spectra(tab, 2);  // settle into the slower CPU
    console.log(describe(`round ${round}, CPU ${throttle} x slower`, await spectra(tab)));
    await tab.close();
  }
} finally {
  await browser.close();
  await server.close();
}
