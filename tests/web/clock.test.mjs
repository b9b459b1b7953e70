// The model's own clock on the page: with the display's animation frames replaced by a
// test clock at many rates the model computes 60 frames a second of that clock; "-" halves
// it; "." while paused computes exactly one frame; on the real display too it keeps 60 a
// second. "Hören" makes its sound inside the click; in a browser without Web Audio it is
// greyed out and says why.
//
// Environment: RAUMWOGEN_PAGE (raumwogen.html), RAUMWOGEN_BROWSER (chromium, firefox or webkit).
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { launch, open, pageErrors, status, until } from './browser.mjs';

const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || 'build/web/raumwogen.html');
const pageUrl = pathToFileURL(pagePath).href;
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
// RAUMWOGEN_REAL_DISPLAY=1 runs only the count on the display's own clock, which wants the
// machine to itself; otherwise everything else runs.
const onTheDisplay = process.env.RAUMWOGEN_REAL_DISPLAY === '1';
const elsewhere = onTheDisplay ? describe.skip : describe;
const onDisplay = onTheDisplay ? describe : describe.skip;

let browser;
before(async () => { browser = await launch(browserName); });
after(async () => { await browser?.close(); });

// From now on the page's animation frames come only from the test, each at the time the
// test clock names: refresh k of a display at `hertz` comes at start + k / hertz seconds.
// The page asks for each next frame with requestAnimationFrame, so the replacement takes
// over from the frame already asked for.
function useTestClock(page) {
  return page.evaluate(() => {
    const asked = [];
    window.requestAnimationFrame = (callback) => asked.push(callback);
    let time = performance.now() + 1000;
    window.rwTestClock = {
      // `count` refreshes at `hertz`; each waits until the page has asked for it. A paused
      // page asks for none: the time goes on without it.
      async refreshes(hertz, count) {
        const start = time;
        for (let k = 1; k <= count; ++k) {
          for (let tries = 0; !asked.length; ++tries) {
            if (window.raumwogenStatus.state === 'waiting') break;
            if (tries > 2000) throw new Error('the page asks for no animation frame');
            await new Promise((done) => setTimeout(done, 0));
          }
          time = start + (k * 1000) / hertz;
          for (const callback of asked.splice(0)) callback(time);
        }
      },
    };
  });
}

// Runs the test clock for `seconds` at `hertz`, a second at a time (each call into the page
// well inside the drivers' time limits).
async function runClock(page, hertz, seconds) {
  for (let s = 0; s < seconds; ++s) {
    await page.evaluate((rate) => window.rwTestClock.refreshes(rate, rate), hertz);
  }
}

const frames = async (page) => (await status(page)).frames;

elsewhere(`the model's clock in ${browserName}`, () => {
  let run;
  before(async () => {
    run = await open(browser, pageUrl);
    await until(run.page, () => window.raumwogenStatus.frames > 3);
    await useTestClock(run.page);
  });
  after(async () => { await run?.page.close(); });

  // Each rate: a second to settle, then ten counted. 600 frames within 1 %.
  for (const hertz of [30, 50, 60, 120, 144]) {
    test(`a display at ${hertz} Hz: 60 frames a second of its clock`, async () => {
      const { page } = run;
      await runClock(page, hertz, 1);
      const first = await frames(page);
      await runClock(page, hertz, 10);
      const counted = (await frames(page)) - first;
      assert.ok(Math.abs(counted - 600) <= 6, `${counted} frames in 10 s at ${hertz} Hz`);
    });
  }

  test('"-" halves the rate, "+" brings it back: 30 frames a second, then 60', async () => {
    const { page } = run;
    await page.keyboard.press('-');
    await runClock(page, 60, 1);
    let first = await frames(page);
    await runClock(page, 60, 10);
    let counted = (await frames(page)) - first;
    assert.ok(Math.abs(counted - 300) <= 3, `${counted} frames in 10 s at a half`);
    await page.keyboard.press('+');
    await runClock(page, 120, 1);
    first = await frames(page);
    await runClock(page, 120, 10);
    counted = (await frames(page)) - first;
    assert.ok(Math.abs(counted - 600) <= 6, `${counted} frames in 10 s at 1 again`);
  });

  test('"." while paused: exactly one frame each time, and the run stays paused', async () => {
    const { page } = run;
    await page.click('#Button4');
    await runClock(page, 60, 1);
    await until(page, () => window.raumwogenStatus.state === 'waiting');
    const paused = await frames(page);
    await runClock(page, 60, 1);
    assert.equal(await frames(page), paused, 'no frame while paused');
    for (const step of [1, 2, 3]) {
      await page.keyboard.press('.');
      await runClock(page, 60, 1);
      await until(page, () => window.raumwogenStatus.state === 'waiting');
      assert.equal(await frames(page), paused + step, `after ${step} single frames`);
    }
    assert.equal(await page.evaluate(() => document.getElementById('Button5').hidden), false,
      '"Weiter" still shown');
    await page.click('#Button5');
    await runClock(page, 60, 1);
    assert.ok(await frames(page) > paused + 50, 'running again after "Weiter"');
    assert.deepEqual(await pageErrors(run), []);
  });
});

onDisplay(`the model's clock on the real display in ${browserName}`, () => {
  // The display's own animation frames, whatever its rate: once the page has settled, ten
  // seconds of the page's clock hold 600 frames within 2 %. A loaded machine makes the
  // display late now and then; where a refresh came so late that more than the two frames
  // a picture may wait for were due, the frames beyond those two are the device's loss, not
  // the clock's: the test counts them from the refreshes it sees itself and names them.
  test('60 frames a second of the display\'s own clock', async (t) => {
    const run = await open(browser, pageUrl);
    try {
      const { page } = run;
      await until(page, () => window.raumwogenStatus.frames > 3);
      await page.evaluate(() => {
        window.rwRefreshes = [];
        const seen = (time) => {
          window.rwRefreshes.push(time);
          requestAnimationFrame(seen);
        };
        requestAnimationFrame(seen);
      });
      const counted = () => page.evaluate(
        () => [window.raumwogenStatus.frames, performance.now()]);
      await new Promise((done) => setTimeout(done, 2000));
      const [frames0, time0] = await counted();
      await new Promise((done) => setTimeout(done, 10000));
      const [frames1, time1] = await counted();
      const [refreshes, lost, longest] = await page.evaluate((from, to) => {
        const times = window.rwRefreshes.filter((time) => time > from && time <= to);
        let missed = 0;
        let most = 0;
        for (let k = 1; k < times.length; ++k) {
          const gap = times[k] - times[k - 1];
          missed += Math.max(0, Math.round((gap * 60) / 1000) - 2);
          most = Math.max(most, gap);
        }
        return [times.length, missed, most];
      }, time0, time1);
      const frames = frames1 - frames0;
      const expected = (60 * (time1 - time0)) / 1000;
      const said = `${frames} frames in ${(time1 - time0).toFixed(0)} ms; the display's ` +
        `${refreshes} refreshes, the longest ${longest.toFixed(1)} ms apart, let ${lost} go`;
      t.diagnostic(said);
      assert.ok(frames <= expected * 1.02, said);
      assert.ok(frames >= (expected - lost) * 0.98, said);
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await run.page.close();
    }
  });
});

elsewhere(`the waves heard in ${browserName}`, () => {
  test('"Hören" makes the sound inside its click; paused or off, it is suspended', async (t) => {
    const run = await open(browser, pageUrl);
    try {
      const { page } = run;
      await until(page, () => window.raumwogenStatus.frames > 3);
      const sound = () => page.evaluate(() => window.raumwogenStatus.sound);
      await page.keyboard.press('m');
      await until(page, () => document.getElementById('Form2')?.hidden === false);
      assert.equal(await sound(), 'none', 'no sound before the click');
      assert.equal(await page.$eval('#Form2-CheckBox1', (el) => el.getAttribute('role')),
        'checkbox');
      await page.click('#Form2-CheckBox1');
      await until(page, () =>
        document.getElementById('Form2-CheckBox1').getAttribute('aria-checked') === 'true');
      assert.notEqual(await sound(), 'none', 'the sound made by the click');
      try {
        await until(page, () => window.raumwogenStatus.sound === 'running', undefined, 5000);
      } catch (failure) {
        // Headless Firefox on a machine without a sound device keeps every audio context
        // suspended, even one made inside a click on a blank page.
        if (browserName === 'firefox') return t.skip('Firefox opens no sound device here');
        throw failure;
      }
      await page.click('#Button4');
      await until(page, () => window.raumwogenStatus.sound === 'suspended');
      await page.click('#Button5');
      await until(page, () => window.raumwogenStatus.state === 'running');
      await page.click('#Form2-CheckBox1');
      await until(page, () =>
        document.getElementById('Form2-CheckBox1').getAttribute('aria-checked') === 'false');
      await until(page, () => window.raumwogenStatus.sound === 'suspended');
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await run.page.close();
    }
  });
});

elsewhere(`a browser without Web Audio, in ${browserName}`, () => {
  test('"Hören" greyed out, saying why; a click leaves it off, and the run goes on',
    async (t) => {
      // WebKit's WebDriver runs no script before the page's own.
      if (browserName === 'webkit') return t.skip('no script before the page in WebKit');
      const run = await open(browser, pageUrl, undefined, undefined, false, (page) =>
        page.evaluateOnNewDocument(() => {
          delete window.AudioContext;
          delete window.webkitAudioContext;
        }));
      try {
        const { page } = run;
        await until(page, () => window.raumwogenStatus.frames > 3);
        await page.keyboard.press('m');
        await until(page, () => document.getElementById('Form2')?.hidden === false);
        const box = () => page.$eval('#Form2-CheckBox1', (el) => [el.textContent,
          el.getAttribute('aria-disabled'), el.getAttribute('aria-checked')]);
        assert.deepEqual(await box(), ['Hören: kein Tongerät', 'true', 'false']);
        await page.click('#Form2-CheckBox1');
        await page.focus('#Form2-CheckBox1');
        await page.keyboard.press(' ');
        const frames = (await status(page)).frames;
        await until(page, (seen) => window.raumwogenStatus.frames > seen + 10, frames);
        assert.deepEqual(await box(), ['Hören: kein Tongerät', 'true', 'false']);
        assert.equal(await page.evaluate(() => window.raumwogenStatus.sound), 'none');
        assert.deepEqual(await pageErrors(run), []);
      } finally {
        await run.page.close();
      }
    });
});
