// The page's state (web/dom_state.js) numbers the elements, messages, keys and run states
// as dom.h does: the two sides name elements and read the queued input by these numbers, so
// a table that differs would make one control or input into another.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

const header = readFileSync(new URL('../../src/platform/web/dom.h', import.meta.url), 'utf8');
const script = readFileSync(new URL('../../web/dom_state.js', import.meta.url), 'utf8');

// The names and values of `enum class NAME : int { ... };` in dom.h.
function headerEnum(name) {
  const body = header.match(new RegExp(`enum class ${name} : int \\{([\\s\\S]*?)\\};`));
  assert.ok(body, `dom.h has no enum ${name}`);
  return new Map([...body[1].matchAll(/(\w+) = (\d+)/g)].map((m) => [m[1], Number(m[2])]));
}

// The entries of `NAME: {...}` in dom_state.js.
function scriptTable(name) {
  const body = script.match(new RegExp(`\\b${name}: \\{([^}]*)\\}`));
  assert.ok(body, `dom_state.js has no table ${name}`);
  return new Map([...body[1].matchAll(/(\w+|'[^']*')\s*:\s*(\d+)/g)].map((m) => [m[1], Number(m[2])]));
}

test('element kinds: the same names and numbers', () => {
  assert.deepEqual(scriptTable('Elements'), headerEnum('TElementKind'));
});

test('message kinds: the same names and numbers', () => {
  const kinds = headerEnum('TMessageKind');
  kinds.delete('None');
  assert.deepEqual(scriptTable('Kinds'), kinds);
});

test('keys: each key the controls take has one browser key', () => {
  const keys = headerEnum('TKey');
  keys.delete('None');
  const numbers = [...scriptTable('Keys').values()].sort((a, b) => a - b);
  assert.deepEqual(numbers, [...keys.values()].sort((a, b) => a - b));
});

test('run states: the same order', () => {
  const states = script.match(/States: \[([^\]]*)\]/);
  assert.ok(states, 'dom_state.js has no States');
  const names = [...states[1].matchAll(/'(\w+)'/g)].map((m) => m[1]);
  const expected = [];
  for (const [name, value] of headerEnum('TRunState')) expected[value] = name.toLowerCase();
  assert.deepEqual(names, expected);
});
