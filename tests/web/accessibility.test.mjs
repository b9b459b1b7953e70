// The page for screen readers and in English, in a real browser: axe-core's WCAG 2.1 A
// and AA rules and best practices in both languages, with the info panel closed and open
// and after "Ende"; the contrasts axe cannot decide, from the computed colours; the
// accessibility tree (Chromium's); the language from the browser's preferences and from
// the address; the English notices; the web app with its home-screen hint shown (in
// Chromium as Safari on an iPad).
//
// Environment: RAUMWOGEN_PAGE (raumwogen.html), RAUMWOGEN_APP (the web app folder),
// RAUMWOGEN_BROWSER (chromium, firefox or webkit).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { asDevice, launch, open, pageErrors, until, untilAfterReload } from './browser.mjs';
import { serveFolder } from './server.mjs';

const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || 'build/web/raumwogen.html');
const pageUrl = pathToFileURL(pagePath).href;
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8');

// What a screen reader is told of each control, German and English: role, name and the
// words for the value where the control has one.
const NAMED = [
  ['ScrollBar1', 'slider', 'Umlaufgeschwindigkeit', 'Orbital speed', null, null],
  ['ScrollBar6', 'slider', 'Masse', 'Mass', null, null],
  ['ScrollBar2', 'slider', 'Drehen um X', 'Rotate about X', '60 Grad', '60 degrees'],
  ['ScrollBar3', 'slider', 'Drehen um Y', 'Rotate about Y', '41 Grad', '41 degrees'],
  ['ScrollBar4', 'slider', 'Drehen um Z', 'Rotate about Z', '20 Grad', '20 degrees'],
  ['ScrollBar7', 'slider', 'Zoom', 'Zoom', 'Faktor 1,2', 'factor 1.2'],
  ['Button1', 'button', 'Null', 'Reset'],
  ['Button4', 'button', 'Pause', 'Pause'],
  ['Button8', 'button', 'Massen bewegen', 'Move masses'],
  ['Button7', 'button', 'Rücksetzen', 'Reset view'],
  ['Button3', 'button', 'Ende', 'Exit'],
  ['Button2', 'button', 'Info', 'Info'],
  ['CheckBox2', 'checkbox', 'Kreuzgitter', 'Cross grid'],
  ['PaintBox1', 'img', 'Membran', 'Membrane'],
];

// The measuring window's region and controls: role (the tag for a text field), German and
// English name.
const METER_NAMED = [
  ['Form2', 'region', 'Messung', 'Measurement'],
  ['Form2-PlotBox1', 'img', 'Auslenkung Z über der Zeit', 'Displacement Z over time'],
  ['Form2-PlotBox2', 'img', 'Spektrum', 'Spectrum'],
  ['Form2-ProgressBar1', 'progressbar', 'Bilder bis zur ersten Frequenz',
    'Frames until the first frequency'],
  ['Form2-Button1', 'button', 'Daten speichern', 'Save data'],
  ['Form2-Button2', 'button', 'Bild speichern', 'Save picture'],
  ['Form2-Edit1', 'input', 'Mit dem Werkzeug wiederholen', 'Repeat with the tool'],
  ['Form2-Button3', 'button', 'Kopieren', 'Copy'],
  ['Form2-Button4', 'button', 'Schließen', 'Close'],
  ['Form2-Button9', 'button', 'Link zu diesem Zustand', 'Link to this state'],
];

const DRAWING = {
  de: {
    resting: 'Die Membran als blaues Drahtgitter: die beiden Massen ruhen, die Rechnung läuft.',
    orbitingPaused: 'Die Membran als blaues Drahtgitter: die beiden Massen umkreisen einander, ' +
      'die Rechnung ist angehalten.',
  },
  en: {
    resting: 'The membrane as a blue wire mesh: the two masses rest, the computation runs.',
    orbitingPaused: 'The membrane as a blue wire mesh: the two masses orbit each other, the ' +
      'computation is paused.',
  },
};

const NOTICES = {
  de: { ended: 'Raumwogen wurde beendet.', restart: 'Neu starten',
    failed: 'In Raumwogen ist ein Fehler aufgetreten.' },
  en: { ended: 'Raumwogen has ended.', restart: 'Start again',
    failed: 'A failure occurred in Raumwogen.' },
};

let browser;
before(async () => { browser = await launch(browserName); });
after(async () => { await browser?.close(); });

// The contrast of two colours as WCAG defines it.
function contrast([r1, g1, b1], [r2, g2, b2]) {
  const channel = (c) => {
    const s = c / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  const luminance = (r, g, b) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  const [light, dark] = [luminance(r1, g1, b1), luminance(r2, g2, b2)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// axe on the page as it stands. The contrast checks it leaves open (text on a gradient,
// text it cannot see behind) come back as the text's colour and every colour that can
// lie behind it: each stop of a gradient, or the first solid background further out.
async function audit(page) {
  // An inline script, which the page's security policy allows, in every engine.
  await page.evaluate((source) => {
    if (typeof window.axe === 'object') return;
    const script = document.createElement('script');
    script.textContent = source;
    document.head.appendChild(script);
  }, axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
      resultTypes: ['violations', 'incomplete'],
    });
    const rgb = (text) => (text.match(/rgba?\([^)]*\)/g) || []).map((c) => {
      const [r, g, b, a = 1] = c.slice(c.indexOf('(') + 1, -1).split(',').map(Number);
      return { rgb: [r, g, b], alpha: a };
    });
    const undecided = [];
    for (const rule of result.incomplete) {
      if (rule.id !== 'color-contrast') {
        undecided.push({ rule: rule.id, nodes: rule.nodes.map((n) => n.target.join(' ')) });
        continue;
      }
      for (const node of rule.nodes) {
        const el = document.querySelector(node.target[0]);
        const style = getComputedStyle(el);
        const behind = [];
        for (let at = el; at && !behind.length; at = at.parentElement) {
          const s = getComputedStyle(at);
          behind.push(...rgb(s.backgroundImage).filter((c) => c.alpha === 1).map((c) => c.rgb));
          const solid = rgb(s.backgroundColor)[0];
          if (!behind.length && solid && solid.alpha === 1) behind.push(solid.rgb);
        }
        if (!behind.length) behind.push(rgb(getComputedStyle(document.documentElement)
          .backgroundColor)[0].rgb);
        const size = parseFloat(style.fontSize);
        const bold = Number(style.fontWeight) >= 700;
        undecided.push({ rule: 'color-contrast', target: node.target.join(' '),
          text: el.textContent.trim(), colour: rgb(style.color)[0].rgb, behind,
          large: size >= 24 || (bold && size >= 18.66) });
      }
    }
    return {
      violations: result.violations.map((v) => ({ rule: v.id,
        nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`) })),
      undecided,
    };
  });
}

// No violation; every contrast axe left open reaches 4.5 to 1 (3 to 1 for large text)
// against everything that can lie behind the text; nothing else left open.
async function assertClean(page, what) {
  const { violations, undecided } = await audit(page);
  assert.deepEqual(violations, [], `${what}: axe's violations`);
  const open = undecided.filter((u) => u.rule !== 'color-contrast');
  assert.deepEqual(open, [], `${what}: checks axe left open`);
  const weak = [];
  for (const u of undecided.filter((item) => item.rule === 'color-contrast')) {
    const least = Math.min(...u.behind.map((colour) => contrast(u.colour, colour)));
    if (least < (u.large ? 3 : 4.5)) weak.push(`${u.target} "${u.text}": ${least.toFixed(2)}`);
  }
  assert.deepEqual(weak, [], `${what}: contrasts too low`);
  return undecided.length;
}

for (const language of ['de', 'en']) {
  describe(`the page in ${browserName} for screen readers, ${language}`, () => {
    let run;
    const column = language === 'de' ? 0 : 1;
    before(async () => { run = await open(browser, `${pageUrl}#lang=${language}`); });
    after(async () => { await run.page.close(); });

    test('the language shown is the page\'s lang; the window lies in a landmark', async () => {
      const { page } = run;
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      assert.equal(await page.title(), 'Raumwogen');
      assert.equal(await page.evaluate(() => document.getElementById('raumwogen')
        .closest('main, [role="main"]') !== null), true);
    });

    test('every control has its role, its name and, with its unit, its value', async () => {
      const got = await run.page.evaluate((rows) => rows.map(([name]) => {
        const el = document.getElementById(name);
        const label = el.getAttribute('aria-label') ||
          (el.querySelector('.rw-caption') || el).textContent;
        return [name, el.getAttribute('role'), label, el.getAttribute('aria-valuetext')];
      }), NAMED);
      assert.deepEqual(got, NAMED.map(([name, role, ...texts]) => [name, role, texts[column],
        texts[2 + column] ?? null]));
    });

    test('axe: no violation with the info panel closed and open; the contrasts decided',
      async () => {
        const { page } = run;
        const closedChecks = await assertClean(page, 'info panel closed');
        await page.click('#Button2');
        await until(page, () => document.querySelector('#Image2 img')?.complete);
        const alt = await page.$eval('#Image2 img', (img) => img.alt);
        assert.match(alt, language === 'de' ? /^Das Programm berechnet, wie sich Störungen/
          : /^The program computes how disturbances/);
        assert.match(alt, /ẍ\(i,j\) = −\(D\/m\)·x\(i,j\)/);
        assert.deepEqual(await page.$eval('#Image2 img', (img) => [img.naturalWidth,
          img.naturalHeight, img.src.length > 1000]), [734, 538, true]);
        const openChecks = await assertClean(page, 'info panel open');
        await page.click('#Button6');
        await until(page, () => document.getElementById('Panel5').hidden);
        // The decided contrasts are there: the captions on the buttons' gradients.
        assert.ok(closedChecks > 0 && openChecks > 0, `${closedChecks}, ${openChecks}`);
      });

    test('the drawing area describes what it shows and stays current', async () => {
      const { page } = run;
      const description = () => page.$eval('#PaintBox1', (el) => el.getAttribute('aria-description'));
      assert.equal(await description(), DRAWING[language].resting);
      await page.click('#Button8');
      await until(page, () => !document.getElementById('Button9').hidden);
      await page.click('#Button4');
      await until(page, () => window.raumwogenStatus.state === 'waiting');
      assert.equal(await description(), DRAWING[language].orbitingPaused);
      await page.click('#Button1');
      await page.click('#Button9');
      await until(page, (text) => document.getElementById('PaintBox1')
        .getAttribute('aria-description') === text, DRAWING[language].resting);
    });

    test('the bars\' words follow their positions', async () => {
      const { page } = run;
      await page.focus('#ScrollBar7');
      await page.keyboard.press('Home');
      await until(page, () => document.getElementById('ScrollBar7').getAttribute('aria-valuenow') === '5');
      assert.equal(await page.$eval('#ScrollBar7', (el) => el.getAttribute('aria-valuetext')),
        language === 'de' ? 'Faktor 0,5' : 'factor 0.5');
      await page.focus('#ScrollBar2');
      await page.keyboard.press('Home');
      await until(page, () => document.getElementById('ScrollBar2').getAttribute('aria-valuenow') === '-180');
      assert.equal(await page.$eval('#ScrollBar2', (el) => el.getAttribute('aria-valuetext')),
        language === 'de' ? '-180 Grad' : '-180 degrees');
      await page.click('#Button7');
      await until(page, () => document.getElementById('ScrollBar2').getAttribute('aria-valuenow') === '60');
    });

    // Chromium's DevTools give a slider's value as its number and leave aria-valuetext out
    // (the words are the attribute's, checked above); the screen reader gets both.
    test('Chromium\'s accessibility tree: every control with its role, name and value',
      async (t) => {
        if (browserName !== 'chromium') return t.skip('the tree is read through Chromium\'s DevTools');
        const tree = await run.page.accessibility.snapshot({ interestingOnly: true });
        const nodes = [];
        const walk = (node) => { nodes.push(node); (node.children || []).forEach(walk); };
        walk(tree);
        const treeRole = { img: 'image' };
        const find = (role, name) => nodes.find((n) => n.role === (treeRole[role] || role) &&
          n.name === name);
        const positions = await run.page.evaluate((rows) => Object.fromEntries(rows.map(([id]) => {
          const el = document.getElementById(id);
          return [id, ['aria-valuenow', 'aria-valuemin', 'aria-valuemax', 'aria-orientation']
            .map((name) => el.getAttribute(name))];
        })), NAMED);
        const missing = [];
        for (const [id, role, ...texts] of NAMED) {
          const node = find(role, texts[column]);
          if (!node) {
            missing.push(`${id}: ${role} "${texts[column]}"`);
          } else if (role === 'slider') {
            const got = [node.value, node.valuemin, node.valuemax, node.orientation].map(String);
            if (JSON.stringify(got) !== JSON.stringify(positions[id])) {
              missing.push(`${id}: ${got} for ${positions[id]}`);
            }
          }
        }
        assert.deepEqual(missing, []);
        assert.ok(nodes.some((n) => n.role === 'main'), 'a main landmark');
        assert.equal(find('img', language === 'de' ? 'Membran' : 'Membrane').description,
          DRAWING[language].resting);
        assert.equal(find('checkbox', NAMED[12][2 + column]).checked, true);
        // Six bars, and none of them nameless.
        assert.equal(nodes.filter((n) => n.role === 'slider' && n.name).length, 6);
        assert.equal(nodes.filter((n) => n.role === 'slider' && !n.name).length, 0);
      });

    test('the measuring window: a named region, its controls named; axe clean with it open',
      async () => {
        const { page } = run;
        await page.focus('#ScrollBar1');
        await page.keyboard.press('m');
        await until(page, () => document.getElementById('Form2')?.hidden === false);
        const got = await page.evaluate((rows) => rows.map(([id]) => {
          const el = document.getElementById(id);
          const label = el.getAttribute('aria-label') ||
            (el.querySelector('.rw-caption') || el).textContent;
          return [id, el.getAttribute('role') || el.tagName.toLowerCase(), label];
        }), METER_NAMED);
        assert.deepEqual(got, METER_NAMED.map(([id, role, ...texts]) => [id, role,
          texts[column]]));
        assert.match(await page.$eval('#Form2-ProgressBar1', (el) => el.getAttribute('aria-valuetext')),
          language === 'de' ? /^\d+ von 2048 Bildern$/ : /^\d+ of 2048 frames$/);
        // What a tap on the drawing does, beside the window.
        assert.equal(await page.$eval('#PaintBox1-hint', (el) => el.textContent),
          language === 'de' ? 'Tippen Sie auf das Netz, um dort zu messen'
            : 'Tap the sheet to measure there');
        await assertClean(page, 'the measuring window open');
        await page.keyboard.press('Escape');
        await until(page, () => document.getElementById('Form2').hidden);
      });

    test('after "Ende": the notice in the page\'s language, announced; axe clean', async () => {
      const { page } = run;
      await page.click('#Button3');
      await until(page, () => window.raumwogenStatus.state === 'ended');
      assert.deepEqual(await page.evaluate(() => [document.getElementById('ended').getAttribute('role'),
        document.getElementById('ended-text').textContent, document.getElementById('restart')
          .textContent, document.activeElement.id]),
      ['status', NOTICES[language].ended, NOTICES[language].restart, 'restart']);
      await assertClean(page, 'after "Ende"');
      assert.deepEqual(await pageErrors(run), []);
    });
  });
}

describe(`the page's language in ${browserName}`, () => {
  // The browser's preferred languages, what the address names, the language shown.
  const CASES = [
    ['English browser', ['en-US', 'en'], '', 'en'],
    ['German browser', ['de-DE', 'de'], '', 'de'],
    ['French, then English', ['fr-FR', 'fr', 'en'], '', 'en'],
    ['German before English', ['de-CH', 'en-GB'], '', 'de'],
    ['none the page has', ['fr', 'it'], '', 'de'],
    ['#lang=de in an English browser', ['en-US'], '#lang=de', 'de'],
    ['#lang=en in a German browser', ['de-DE'], '#lang=en', 'en'],
    ['#lang= of a language the page lacks', ['en-US'], '#lang=fr', 'en'],
  ];
  // WebDriver has no way to set navigator.languages before the page's own script runs.
  const canSetLanguages = browserName !== 'webkit';
  for (const [name, languages, fragment, want] of CASES) {
    test(name, async (t) => {
      if (!canSetLanguages) return t.skip('navigator.languages cannot be set in WebKit here');
      const run = await open(browser, pageUrl + fragment, undefined, languages);
      const { page } = run;
      try {
        const caption = await page.evaluate(() => [document.documentElement.lang,
          document.querySelector('#Button3 .rw-caption').textContent,
          document.querySelector('#ScrollBar1').getAttribute('aria-label')]);
        assert.deepEqual(caption, want === 'en' ? ['en', 'Exit', 'Orbital speed']
          : ['de', 'Ende', 'Umlaufgeschwindigkeit']);
        assert.deepEqual(await pageErrors(run), []);
      } finally {
        await page.close();
      }
    });
  }

  test('another language in the address starts the page again in it', async () => {
    const { page } = await open(browser, `${pageUrl}#lang=de`, undefined,
      canSetLanguages ? ['de-DE'] : undefined);
    try {
      await page.evaluate(() => { location.hash = 'lang=en'; });
      await untilAfterReload(page, () => document.documentElement.lang === 'en' &&
        document.body.dataset.frames > 0 && document.querySelector('#Button3 .rw-caption')
        ?.textContent === 'Exit', 20000);
    } finally {
      await page.close();
    }
  });

  test('a failure is said in English, announced as an alert', async () => {
    const { page } = await open(browser, `${pageUrl}#lang=en`);
    try {
      await page.evaluate(() => window.raumwogenTest.fault('exception'));
      await until(page, () => !document.getElementById('failure').hidden);
      assert.deepEqual(await page.evaluate(() => [document.getElementById('failure')
        .getAttribute('role'), document.getElementById('failure-title').textContent,
      document.getElementById('failure-close').textContent]),
      ['alert', NOTICES.en.failed, 'OK']);
      await assertClean(page, 'a failure shown');
    } finally {
      await page.close();
    }
  });
});

describe(`the web app's home-screen hint for screen readers in ${browserName}`, {
  skip: browserName !== 'chromium' && 'the iPad is emulated in Chromium' }, () => {
  const appDir = path.resolve(process.env.RAUMWOGEN_APP || 'build/web/app');
  const iPad = asDevice(['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 ' +
    '(KHTML, like Gecko) Version/17.4 Safari/605.1.15', 'MacIntel', 5, false]);
  for (const language of ['de', 'en']) {
    test(`axe: no violation with the hint shown (${language})`, async () => {
      const server = await serveFolder(appDir);
      const run = await open(browser, server.url, undefined, [language], false, iPad);
      try {
        assert.equal(await run.page.$eval('#home-screen-hint', (el) => el.hidden), false);
        await assertClean(run.page, 'the hint shown');
        assert.deepEqual(await pageErrors(run), []);
      } finally {
        await run.page.close();
        await server.close();
      }
    });
  }
});
