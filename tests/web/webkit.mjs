// WebKit for the page's tests: WebKitGTK's MiniBrowser under its own Xvfb, driven through
// WebKitWebDriver by selenium-webdriver, behind the few calls of a puppeteer page that the
// tests use (evaluate, click, mouse, keyboard, touch, screenshot), so that one set of tests
// runs in all three engines. One browser session serves every page the tests open: a new
// page is the same window sent to another address.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { Builder, By, Key } from 'selenium-webdriver';
import input from 'selenium-webdriver/lib/input.js';
import { PNG } from 'pngjs';

const MINIBROWSER = process.env.RAUMWOGEN_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBDRIVER = process.env.RAUMWOGEN_WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver';

const KEYS = { Tab: Key.TAB, Shift: Key.SHIFT, Enter: Key.ENTER, ' ': Key.SPACE, Home: Key.HOME,
  End: Key.END, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN,
  Escape: Key.ESCAPE };

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// Starts Xvfb on a display it picks itself, with room for windows of 1920 × 1200 at the given
// density, and resolves with the display's number.
function startXvfb(density) {
  return new Promise((done, fail) => {
    const screen = `${1920 * density}x${1200 * density}x24`;
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let text = '';
    let errors = '';
    xvfb.stderr.on('data', (chunk) => { errors += chunk; });
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) done({ xvfb, display: `:${text.trim()}` });
    });
    xvfb.once('exit', (code) => fail(new Error(`Xvfb ended (${code}): ${errors}`)));
  });
}

async function waitForServer(url, process) {
  for (let i = 0; i < 200; ++i) {
    if (process.exitCode !== null) throw new Error(`WebKitWebDriver ended (${process.exitCode})`);
    try {
      const response = await fetch(`${url}/status`);
      if (response.ok) return;
    } catch {
      // Not listening yet.
    }
    await sleep(50);
  }
  throw new Error(`WebKitWebDriver does not answer on ${url}`);
}

// Runs `fn(...args)` in the page and waits for the promise it may return; an exception in
// the page comes back as one here. The function's source goes into the script itself: the
// page's security policy allows no eval of its own.
const evaluateScript = (source) => `
  const done = arguments[arguments.length - 1];
  Promise.resolve().then(() => (${source})(...arguments[0])).then(
    (value) => done({ value: value === undefined ? null : value }),
    (error) => done({ error: String(error && error.stack || error) }));`;

class WebKitPage {
  constructor(browser) {
    this.browser = browser;
    this.driver = browser.driver;
    this.mouse = new Mouse(this);
    this.keyboard = new Keyboard(this);
    this.touchscreen = new Touchscreen(this);
  }

  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    if (deviceScaleFactor !== this.browser.deviceScaleFactor) {
      throw new Error(`WebDriver sets no device scale factor: this browser has ${
        this.browser.deviceScaleFactor} (launchWebKit's deviceScaleFactor)`);
    }
    // The browser's window is the page and whatever the window has around it.
    const frame = this.driver.manage().window();
    for (let attempt = 0; attempt < 5; ++attempt) {
      const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      const rect = await frame.getRect();
      await frame.setRect({ x: 0, y: 0, width: rect.width + width - inner[0],
        height: rect.height + height - inner[1] });
      await sleep(100);
    }
    const inner = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    throw new Error(`viewport ${inner.join(' x ')}, not ${width} x ${height}`);
  }

  async goto(url) {
    await this.driver.get(url);
    // WebDriver hears neither the console nor the page's requests: from here on the page
    // notes its own errors and what its resource timing lists (see errors(), requests()).
    await this.evaluate(() => {
      window.rwTestErrors = [];
      const note = (text) => window.rwTestErrors.push(text);
      const error = console.error.bind(console);
      console.error = (...args) => { note(args.join(' ')); error(...args); };
      window.addEventListener('error', (event) => note(String(event.message)));
      window.addEventListener('unhandledrejection', (event) => note(String(event.reason)));
      document.addEventListener('securitypolicyviolation', (event) => note(
        `blocked ${event.blockedURI} (${event.violatedDirective})`));
    });
  }

  errors() {
    return this.evaluate(() => window.rwTestErrors || []);
  }

  requests() {
    return this.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name)
      .filter((name) => !name.startsWith('data:')));
  }

  async evaluate(fn, ...args) {
    const result = await this.driver.executeAsyncScript(evaluateScript(String(fn)), args);
    if (result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  async $eval(selector, fn, ...args) {
    const source = `(sel, ...rest) => {
      const el = document.querySelector(sel);
      if (!el) throw new Error('no element ' + sel);
      return (${String(fn)})(el, ...rest);
    }`;
    const result = await this.driver.executeAsyncScript(evaluateScript(source),
      [selector, ...args]);
    if (result.error) throw new Error(`in the page: ${result.error}`);
    return result.value;
  }

  async waitForFunction(predicate, { polling = 20, timeout = 10000 } = {}, arg) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(predicate, arg)) return;
      if (Date.now() > end) {
        throw new Error(`timed out after ${timeout} ms waiting for ${predicate}`);
      }
      await sleep(polling);
    }
  }

  title() {
    return this.driver.getTitle();
  }

  // The middle of the element's box, as puppeteer clicks it.
  async centre(selector) {
    const box = await this.evaluate((sel) => {
      const el = document.querySelector(sel);
      if (!el) throw new Error(`no element ${sel}`);
      const b = el.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    }, selector);
    return box;
  }

  async click(selector) {
    const { x, y } = await this.centre(selector);
    await this.mouse.click(x, y);
  }

  focus(selector) {
    return this.evaluate((sel) => document.querySelector(sel).focus(), selector);
  }

  async screenshot({ clip, path } = {}) {
    const bytes = Buffer.from(await this.driver.takeScreenshot(), 'base64');
    let png = PNG.sync.read(bytes);
    if (clip) {
      // The screenshot has the screen's pixels; the clip is in the page's.
      const [x, y, width, height] = [clip.x, clip.y, clip.width, clip.height].map(
        (value) => Math.round(value * this.browser.deviceScaleFactor));
      const out = new PNG({ width, height });
      PNG.bitblt(png, out, x, y, width, height, 0, 0);
      png = out;
    }
    const encoded = PNG.sync.write(png);
    if (path) (await import('node:fs')).writeFileSync(path, encoded);
    return encoded;
  }

  close() {
    return this.driver.get('about:blank');
  }
}

// Whole-number viewport coordinates: WebDriver's pointer moves take no fractions.
const at = (x, y, duration = 0) => ({ x: Math.round(x), y: Math.round(y), origin: 'viewport',
  duration });

class Mouse {
  constructor(page) { this.page = page; this.x = 0; this.y = 0; }

  actions() {
    return this.page.driver.actions({ async: true });
  }

  async move(x, y, { steps = 1 } = {}) {
    const actions = this.actions();
    for (let i = 1; i <= steps; ++i) {
      actions.move(at(this.x + (x - this.x) * i / steps, this.y + (y - this.y) * i / steps));
    }
    await actions.perform();
    this.x = x;
    this.y = y;
  }

  down() { return this.actions().press().perform(); }

  up() { return this.actions().release().perform(); }

  async click(x, y) {
    await this.actions().move(at(x, y)).press().release().perform();
    this.x = x;
    this.y = y;
  }
}

class Keyboard {
  constructor(page) { this.page = page; }

  static key(name) {
    const key = KEYS[name] ?? (name.length === 1 ? name : undefined);
    if (key === undefined) throw new Error(`no key ${name}`);
    return key;
  }

  actions() {
    return this.page.driver.actions({ async: true });
  }

  down(name) { return this.actions().keyDown(Keyboard.key(name)).perform(); }

  up(name) { return this.actions().keyUp(Keyboard.key(name)).perform(); }

  press(name) {
    const key = Keyboard.key(name);
    return this.actions().keyDown(key).keyUp(key).perform();
  }
}

// A finger: WebDriver's pointer actions with the pointer type "touch", each gesture one
// sequence, as puppeteer's touchscreen gives them.
class Touchscreen {
  constructor(page) { this.page = page; }

  perform(steps) {
    const finger = new input.Pointer('finger', input.Pointer.Type.TOUCH);
    const actions = this.page.driver.actions({ async: true });
    actions.insert(finger, ...steps(finger));
    return actions.perform();
  }

  tap(x, y) {
    return this.perform((f) => [f.move(at(x, y)), f.press(), f.release()]);
  }

  // Held still for `ms` milliseconds, then lifted.
  hold(x, y, ms) {
    return this.perform((f) => [f.move(at(x, y)), f.press(),
      { type: 'pause', duration: ms }, f.release()]);
  }

  drag(from, to, steps = 5) {
    return this.perform((f) => {
      const moves = [];
      for (let i = 1; i <= steps; ++i) {
        moves.push(f.move(at(from.x + (to.x - from.x) * i / steps,
          from.y + (to.y - from.y) * i / steps, 20)));
      }
      return [f.move(at(from.x, from.y)), f.press(), ...moves, f.release()];
    });
  }
}

/**
 * Starts MiniBrowser under a new Xvfb through WebKitWebDriver, on a screen of
 * `deviceScaleFactor` device pixels to a CSS pixel (GTK's GDK_SCALE: WebDriver has no way to
 * set it).
 */
export async function launchWebKit({ deviceScaleFactor = 1 } = {}) {
  for (const file of [MINIBROWSER, WEBDRIVER]) {
    if (!existsSync(file)) {
      throw new Error(`${file} is missing (Debian: libwebkit2gtk-4.1-0, webkit2gtk-driver)`);
    }
  }
  const { xvfb, display } = await startXvfb(deviceScaleFactor);
  const port = await freePort();
  const webdriver = spawn(WEBDRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: display, WAYLAND_DISPLAY: '', GDK_BACKEND: 'x11',
      GDK_SCALE: String(deviceScaleFactor) },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}`;
  try {
    await waitForServer(url, webdriver);
    const driver = await new Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
    await driver.manage().setTimeouts({ script: 60000 });
    return new WebKitBrowser(driver, [webdriver, xvfb], deviceScaleFactor);
  } catch (error) {
    webdriver.kill();
    xvfb.kill();
    throw error;
  }
}

class WebKitBrowser {
  constructor(driver, processes, deviceScaleFactor) {
    this.driver = driver;
    this.processes = processes;
    this.deviceScaleFactor = deviceScaleFactor;
    this.page = null;
  }

  get engine() { return 'webkit'; }

  /** The one window, as a new page (the page before it goes). */
  async newPage() {
    this.page = this.page || new WebKitPage(this);
    await this.page.close();
    return this.page;
  }

  async version() {
    const caps = await this.driver.getCapabilities();
    return `${caps.get('browserName')} ${caps.get('browserVersion')}`;
  }

  /** The process whose tree holds the browser: WebKitWebDriver starts MiniBrowser. */
  process() {
    return this.processes[0];
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      for (const child of this.processes) child.kill();
    }
  }
}

export { By };
