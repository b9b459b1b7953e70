// WebKit for the page's tests and measurements: WebKitGTK's MiniBrowser (package
// libwebkit2gtk-4.1-0) in automation mode, driven through WebKitWebDriver (package
// webkit2gtk-driver) by selenium-webdriver, on a virtual screen of its own (Xvfb).
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { Builder } from 'selenium-webdriver';

import { processTreeCpuSeconds } from './browser.mjs';

const MINIBROWSER = process.env.RAUMWOGEN_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBDRIVER = process.env.RAUMWOGEN_WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver';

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

// Starts Xvfb on the first free display and resolves to its number (Xvfb writes it to
// the descriptor it is given once it accepts connections).
function startXvfb(width, height) {
  return new Promise((done, fail) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`,
      '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let said = '';
    let errors = '';
    xvfb.stderr.on('data', (chunk) => { errors += chunk; });
    xvfb.stdio[3].on('data', (chunk) => {
      said += chunk;
      if (said.includes('\n')) done({ process: xvfb, display: `:${said.trim()}` });
    });
    xvfb.once('error', fail);
    xvfb.once('exit', (code) => fail(new Error(`Xvfb ended (${code}) before it started: ${errors}`)));
  });
}

async function waitForDriver(port, driverProcess) {
  const deadline = Date.now() + 20000;
  for (;;) {
    if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driverProcess.exitCode})`);
    try {
      const answer = await fetch(`http://127.0.0.1:${port}/status`);
      if (answer.ok) return;
    } catch {
      // Not listening yet.
    }
    if (Date.now() > deadline) throw new Error('WebKitWebDriver did not answer within 20 s');
    await new Promise((done) => setTimeout(done, 100));
  }
}

function stop(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
    child.once('exit', () => {
      clearTimeout(timer);
      done();
    });
    child.kill('SIGTERM');
  });
}

/**
 * Starts MiniBrowser on a virtual screen of `screen` and resolves to
 * { driver, version, driverPid, display, cpuSeconds(), close() }: a selenium WebDriver
 * session, the browser's version, WebKitWebDriver's process id, the X display,
 * the CPU seconds used so far by the browser's processes (WebKitWebDriver, MiniBrowser and
 * its web, network and GPU processes) and a function that ends all of them. MiniBrowser's
 * window is set to `window` (its outer size).
 */
export async function launchWebKit({ screen = { width: 1280, height: 1024 },
  window = { width: 1100, height: 900 } } = {}) {
  for (const file of [MINIBROWSER, WEBDRIVER]) {
    if (!existsSync(file)) {
      throw new Error(`${file} is missing (Debian: libwebkit2gtk-4.1-0, webkit2gtk-driver)`);
    }
  }
  const xvfb = await startXvfb(screen.width, screen.height);
  let webdriver = null;
  try {
    const port = await freePort();
    webdriver = spawn(WEBDRIVER, [`--port=${port}`], {
      stdio: 'ignore',
      env: { ...process.env, DISPLAY: xvfb.display },
    });
    await waitForDriver(port, webdriver);
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      })
      .build();
    await driver.manage().window().setRect({ x: 0, y: 0, ...window });
    const driverProcess = webdriver;
    return {
      driver,
      version: (await driver.getCapabilities()).get('browserVersion'),
      driverPid: driverProcess.pid,
      display: xvfb.display,
      cpuSeconds: () => processTreeCpuSeconds(driverProcess.pid),
      close: async () => {
        try {
          await driver.quit();
        } finally {
          await stop(driverProcess);
          await stop(xvfb.process);
        }
      },
    };
  } catch (error) {
    await stop(webdriver);
    await stop(xvfb.process);
    throw error;
  }
}

/** Waits until `predicate(arg)`, run in the page, holds. */
export async function untilWebKit(driver, predicate, arg, timeout = 10000) {
  const script = `return (${predicate})(arguments[0]);`;
  await driver.wait(async () => await driver.executeScript(script, arg), timeout,
    `waited ${timeout} ms for ${predicate}`, 20);
}

/** Runs `fn(arg)` in the page and resolves to its result (promises are awaited). */
export async function inWebKit(driver, fn, arg) {
  const answer = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => (${fn})(arguments[0]))
      .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`,
  arg);
  if ('error' in answer) throw new Error(`in the page: ${answer.error}`);
  return answer.value;
}
