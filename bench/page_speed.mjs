// The web page's frame in headless Chromium against the native tool's frame, in one run:
// `raumwogen-render start-masses frames 2000` less `start-masses frames 0` (the start
// alone), three times, then each page with the masses orbiting and the cross grid on (as the
// page starts), once as it is and once with the CPU slowed down `throttle` times (DevTools'
// CPU throttling, the usual stand-in for a weak device); and all that `rounds` times over.
// The machines are shared, and other work slows whole stretches of a run: each round's
// ratio compares figures taken within the same few seconds. The page is served from
// 127.0.0.1, cross-origin isolated, for a finer clock. Prints which of its programs the
// page runs (with WebAssembly's SIMD or without), and per frame:
// - compute: the page's own performance.now() from the end of one message processing to
//   the start of the next (step, rotation, drawing, the upload to the canvas), median and
//   95th percentile, and its ratio to the native frame of the same round;
// - work: everything the page does in an animation frame (the way back into the program's
//   loop, its messages, the frame, the way out to the browser), and the upload alone;
// - outside the core: work less compute plus upload, the page's frame beyond the frame's
//   own computing (mean of the frames below the 95th percentile of work);
// - with throttling: frames a second besides the same figures;
// - beside the ratio to the native frame, the ratio to the native frame paced as the page's
//   frames are (`raumwogen_stage_clock paced`: one frame every 1/60 s, the processor idle
//   in between, so that each frame starts on cold caches as the page's do);
// - beside them the quietest stretch of each: the page's fastest 100 frames (their median
//   compute) against the native tool's fastest run. This machine's speed changes by half in
//   stretches of seconds, the page's and the native tool's each on its own; the quietest
//   stretches compare the code, not the machine's load;
// and for each page the rounds' ratios and frames a second with throttling, with their
// medians. The CPUs the run may use are printed first: on a machine of many virtual CPUs
// the browser's threads move between them and each frame starts on cold caches, and
// `taskset -c 0-1 node bench/page_speed.mjs ...` measures as on a machine of two.
// Usage: node bench/page_speed.mjs [PAGE.html...] [frames, default 600] [throttle, default 6]
//   [rounds, default 3] [file: the pages opened from their files instead of a server]
//   [wide: a viewport of 1440 × 900, where the main window and the measuring window both
//   stand at 1:1, so that the picture is drawn at the same size with the meter open or shut;
//   default 1024 × 768, where the open meter makes the page scale both, picture included,
//   down]   (default page build/web/raumwogen.html; several pages are measured
//   one after the other in each round, each served from its own folder)
// The native tool is $RAUMWOGEN_RENDER, else build/test/src/render/raumwogen-render; the
// native stage clock $RAUMWOGEN_STAGE_CLOCK, else build/test/bench/raumwogen_stage_clock.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, open, until } from '../tests/web/browser.mjs';
import { ISOLATED, serveFolder } from '../tests/web/server.mjs';

// A page may carry a fragment, its start link (PAGE.html#probe=46,66: the measuring window
// open from the start).
const isPage = (arg) => /\.html(#.*)?$/.test(arg);
const fileOf = (page) => page.split('#')[0];
const fragmentOf = (page) => (page.includes('#') ? page.slice(page.indexOf('#')) : '');
const pages = process.argv.slice(2).filter(isPage)
  .map((arg) => path.resolve(fileOf(arg)) + fragmentOf(arg));
if (pages.length === 0) pages.push(path.resolve('build/web/raumwogen.html'));
// "file": the pages opened from their files (as from a USB stick), not from a server; the
// page's clock then counts in 0.1 ms.
const fromFile = process.argv.includes('file');
const viewport = process.argv.includes('wide') ? { width: 1440, height: 900 } : undefined;
const numbers = process.argv.slice(2).filter((arg) => !isPage(arg) && arg !== 'file' &&
  arg !== 'wide').map(Number);
const frames = numbers[0] || 600;
const throttle = numbers[1] || 6;
const rounds = numbers[2] || 3;
const render = path.resolve(process.env.RAUMWOGEN_RENDER || 'build/test/src/render/raumwogen-render');
const stageClock = path.resolve(process.env.RAUMWOGEN_STAGE_CLOCK ||
  'build/test/bench/raumwogen_stage_clock');
for (const file of [...pages.map(fileOf), render, stageClock]) {
  if (!existsSync(file)) throw new Error(`missing ${file} (scripts/web and scripts/test build it)`);
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

function seconds(...args) {
  const start = process.hrtime.bigint();
  execFileSync(render, args, { stdio: 'ignore' });
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// Milliseconds a native frame takes: three runs of 2000 frames less the start.
function nativeFrames() {
  const times = [];
  for (let run = 0; run < 3; ++run) {
    const whole = seconds('start-masses', 'frames', '2000');
    const start = seconds('start-masses', 'frames', '0');
    times.push((whole - start) * 1000 / 2000);
  }
  return times;
}

// Milliseconds a native frame takes when one is computed every 1/60 s.
function pacedNativeFrame() {
  const line = execFileSync(stageClock, ['paced'], { encoding: 'utf8' });
  return Number(line.match(/([0-9.]+) µs/)[1]) / 1000;
}

// The page's figures over `count` frames after 60 to settle, and its frames a second.
async function pageFrames(tab, count) {
  const first = await tab.evaluate(() => window.raumwogenStatus.frames);
  await until(tab, (n) => window.raumwogenStatus.frames >= n, first + 60, 600000);
  const begin = await tab.evaluate(() => [window.raumwogenStatus.frames, performance.now()]);
  await until(tab, (n) => window.raumwogenStatus.frames >= n, begin[0] + count, 600000);
  const end = await tab.evaluate(() => [window.raumwogenStatus.frames, performance.now()]);
  // (An earlier page without the other two series gives only its compute times.)
  const [compute, work, upload] = (await tab.evaluate(() => [window.raumwogenStatus.frameTimes(),
    window.raumwogenStatus.workTimes ? window.raumwogenStatus.workTimes() : [NaN],
    window.raumwogenStatus.uploadTimes ? window.raumwogenStatus.uploadTimes() : [NaN]]))
    .map((times) => times.slice(-count).map((time) => (time === null ? NaN : time)));
  // Per frame, outside the frame's own computing; the frames a busy machine stopped are
  // left out.
  const limit = quantile(work, 0.95);
  const outside = [];
  for (let i = 0; i < work.length; ++i) {
    if (work[i] <= limit) outside.push(work[i] - compute[i] + upload[i]);
  }
  // The medians of the frames in stretches of 100, the fastest of them.
  let quietest = Infinity;
  for (let i = 0; i + 100 <= compute.length; i += 100) {
    quietest = Math.min(quietest, quantile(compute.slice(i, i + 100), 0.5));
  }
  return {
    fps: (end[0] - begin[0]) * 1000 / (end[1] - begin[1]),
    median: quantile(compute, 0.5),
    quietest,
    p95: quantile(compute, 0.95),
    work: quantile(work, 0.5),
    upload: upload.reduce((sum, value) => sum + value, 0) / upload.length,
    outside: outside.reduce((sum, value) => sum + value, 0) / outside.length,
  };
}

// A figure in ms, or "–" where the page does not give it.
const ms = (value, digits) => (Number.isFinite(value) ? `${value.toFixed(digits)} ms` : '–');

function describe(label, figures) {
  return `${label}: ${figures.fps.toFixed(1)} frames a second, compute per frame median ` +
    `${ms(figures.median, 2)}, 95th percentile ${ms(figures.p95, 2)}; work per animation frame ` +
    `median ${ms(figures.work, 2)}, upload ${ms(figures.upload, 3)}, outside the core ` +
    `${ms(figures.outside, 3)}`;
}

// One page in Chromium: as it is, then with the CPU throttled.
async function measure(browser, page) {
  // Served cross-origin isolated, the page's performance.now() counts in 5 µs, not 100 µs.
  const server = fromFile ? null : await serveFolder(path.dirname(fileOf(page)), ISOLATED);
  try {
    const { page: tab } = await open(browser, (fromFile ? pathToFileURL(fileOf(page)).href
      : server.url + path.basename(fileOf(page))) + fragmentOf(page), viewport);
    if (!fromFile && !await tab.evaluate(() => crossOriginIsolated)) {
      throw new Error('the page is not isolated');
    }
    await tab.click('#Button8');
    // Which of its two programs the page runs (none named: a page of one program).
    const program = await tab.evaluate(() => window.raumwogenBuild);
    const plain = await pageFrames(tab, frames);
    const session = await tab.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    const throttled = await pageFrames(tab, Math.min(frames, 300));
    await tab.close();
    return { program, plain, throttled };
  } finally {
    if (server) await server.close();
  }
}

const cpus = readFileSync('/proc/self/status', 'utf8').match(/Cpus_allowed_list:\s*(\S+)/);
console.log(`CPUs: ${cpus ? cpus[1] : 'unknown'}`);
const median = (values) => quantile(values, 0.5);
const browser = await launch('chromium');
const ratios = pages.map(() => []);
const pacedRatios = pages.map(() => []);
const quietRatios = pages.map(() => []);
const rates = pages.map(() => []);
try {
  console.log(await browser.version());
  for (let round = 1; round <= rounds; ++round) {
    const native = nativeFrames();
    const nativeFrame = median(native);
    const pacedFrame = pacedNativeFrame();
    console.log(`round ${round}: native raumwogen-render ${nativeFrame.toFixed(3)} ms a frame ` +
      `(median of ${native.length} runs, ${Math.min(...native).toFixed(3)}–` +
      `${Math.max(...native).toFixed(3)}); paced at 60 frames a second ` +
      `${pacedFrame.toFixed(3)} ms`);
    for (const [i, page] of pages.entries()) {
      const { program, plain, throttled } = await measure(browser, page);
      ratios[i].push(plain.median / nativeFrame);
      pacedRatios[i].push(plain.median / pacedFrame);
      quietRatios[i].push(plain.quietest / Math.min(...native));
      rates[i].push(throttled.fps);
      console.log(`${page}: ${program ? `runs its ${program} program` : 'holds one program'}`);
      console.log(describe(page, plain));
      console.log(describe(`${page}, CPU ${throttle} x slower`, throttled));
      console.log(`${page}: ratio of the compute per frame to the native frame ` +
        `${ratios[i].at(-1).toFixed(2)}, to the paced native frame ` +
        `${pacedRatios[i].at(-1).toFixed(2)}; the fastest 100 frames ${ms(plain.quietest, 2)}, ` +
        `${quietRatios[i].at(-1).toFixed(2)} times the fastest native run`);
    }
  }
} finally {
  await browser.close();
}
// The rounds' figures and their median.
const rounded = (values, digits) => `${values.map((value) => value.toFixed(digits)).join(', ')}, ` +
  `median ${median(values).toFixed(digits)}`;
pages.forEach((page, i) => {
  console.log(`${page}: ratios ${rounded(ratios[i], 2)}; to the paced native frame ` +
    `${rounded(pacedRatios[i], 2)}; quietest stretches ${rounded(quietRatios[i], 2)}; ` +
    `with the CPU ${throttle} x slower ${rounded(rates[i], 1)} frames a second`);
});
