// Where the web page's time goes, function by function, in headless Chromium: the page runs
// with the masses orbiting and the cross grid on (as it starts), and DevTools' sampling
// profiler records `frames` frames after 60 to settle. Prints, per frame, each function's
// own time (without the functions it calls) in µs and its share of everything the page's
// thread did (idle time left out), the largest first: the program's functions by their C++
// names, the page's script functions, the browser's own work as "(program)" and its garbage
// collector as "(garbage collector)". The profiler's interrupts slow the page down, so the
// times are larger than page_speed.mjs's; their proportions are what this is for.
// The WebAssembly has its function names only in a page built for it:
//   NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-names \
//     -DCMAKE_BUILD_TYPE=Release -DRAUMWOGEN_FUNCTION_NAMES=ON
//   NODE_PATH=/usr/share/nodejs cmake --build build/web-names --target raumwogen_joined_page
// Usage: node bench/page_profile.mjs [PAGE.html, default build/web-names/raumwogen.html]
//   [frames, default 600] [throttle, default 1: DevTools' CPU throttling rate] [rows, default 25]
//   [density=D: the screen's pixel density, default 1; at 2 the page draws at scale 2]
// On a machine of many virtual CPUs, `taskset -c 0-1 node bench/page_profile.mjs ...` keeps
// the browser on two of them, as page_speed.mjs explains.
import { existsSync } from 'node:fs';
import path from 'node:path';

import { launch, open, until } from '../tests/web/browser.mjs';
import { ISOLATED, serveFolder } from '../tests/web/server.mjs';

const args = process.argv.slice(2);
const page = path.resolve(args.find((arg) => arg.endsWith('.html')) ||
  'build/web-names/raumwogen.html');
const densityArg = args.find((arg) => arg.startsWith('density='));
const density = densityArg ? Number(densityArg.slice('density='.length)) : 1;
const numbers = args.filter((arg) => !arg.endsWith('.html') && arg !== densityArg).map(Number);
const frames = numbers[0] || 600;
const throttle = numbers[1] || 1;
const rows = numbers[2] || 25;
if (!existsSync(page)) throw new Error(`missing ${page} (see the head of this script to build it)`);

// Samples taken every 200 µs of the page's thread: often enough for a frame of 1 to 2 ms over a
// few hundred frames, and rarely enough that the profiler itself does not dominate.
const samplingMicroseconds = 200;

// Self time in µs per function name, summed over the profile's samples.
function selfTimes(profile) {
  const names = new Map(profile.nodes.map((node) =>
    [node.id, node.callFrame.functionName || '(anonymous)']));
  const times = new Map();
  // timeDeltas[k] is the time from sample k − 1 to sample k; as in DevTools, a sample
  // stands for the time until the next one (the last for none).
  profile.samples.forEach((id, k) => {
    const name = names.get(id);
    times.set(name, (times.get(name) || 0) + (profile.timeDeltas[k + 1] || 0));
  });
  return times;
}

const server = await serveFolder(path.dirname(page), ISOLATED);
const browser = await launch('chromium');
try {
  const { page: tab } = await open(browser, server.url + path.basename(page),
    density === 1 ? undefined : { width: 1280, height: 800, deviceScaleFactor: density });
  await tab.click('#Button8');
  const frameCount = () => tab.evaluate(() => window.raumwogenStatus.frames);
  const session = await tab.createCDPSession();
  if (throttle !== 1) await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await until(tab, (n) => window.raumwogenStatus.frames >= n, (await frameCount()) + 60, 600000);
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', { interval: samplingMicroseconds });
  await session.send('Profiler.start');
  const first = await frameCount();
  await until(tab, (n) => window.raumwogenStatus.frames >= n, first + frames, 600000);
  const { profile } = await session.send('Profiler.stop');
  const counted = (await frameCount()) - first;

  const times = selfTimes(profile);
  times.delete('(idle)');
  const busy = [...times.values()].reduce((sum, time) => sum + time, 0);
  if (![...times.keys()].some((name) => name.startsWith('raumwogen::'))) {
    console.log('the page has no function names: build it with -DRAUMWOGEN_FUNCTION_NAMES=ON');
  }
  console.log(`${page}: ${counted} frames${throttle !== 1 ? `, CPU ${throttle} x slower` : ''}` +
    `${density !== 1 ? `, density ${density}` : ''}; ` +
    `the page's thread busy ${(busy / counted / 1000).toFixed(2)} ms a frame`);
  console.log('   µs a frame   share   function (own time)');
  for (const [name, time] of [...times.entries()].sort((a, b) => b[1] - a[1]).slice(0, rows)) {
    const perFrame = (time / counted).toFixed(1), share = (100 * time / busy).toFixed(1);
    console.log(`${perFrame.padStart(13)} ${share.padStart(6)} %   ${name}`);
  }
} finally {
  await browser.close();
  await server.close();
}
