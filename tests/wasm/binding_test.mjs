// The WebAssembly module as the page uses it, under node: a whole stage played through
// the binding by keys, a drag and a tap-then-tap, the snapshot's colours and score line,
// then "次へ" and the start-over beep; the upright arrangement, digits on the focused tile,
// the focus steps, the panels opened without a key, and the news of a hint.
//   node --no-experimental-fetch binding_test.mjs path/to/nuberika.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const modulePath = process.argv[2];
const { default: createNuberika } = await import(pathToFileURL(modulePath).href);

const STAGE_ONE = ['創世記', '出エジプト記', 'レビ記', '民数記', '申命記', 'ヨシュア記',
  '裁き人の書', 'ルツ記', 'サムエル記第一', 'サムエル記第二'];

// A game on a module of its own, with a seeded random source and counted beeps.
async function newGame(arrangement = 0) {
  let seed = 12345;
  const calls = { beeps: 0, closes: 0 };
  const module = await createNuberika({
    wasmBinary: readFileSync(modulePath.replace(/\.mjs$/, '.wasm')),
    random: () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    },
    beep: () => { calls.beeps += 1; },
    close: () => { calls.closes += 1; },
  });
  module._nb_start(96, arrangement);
  const snapshot = () => JSON.parse(module.UTF8ToString(module._nb_snapshot()));
  const find = (shot, name, index = 0) =>
    shot.controls.find((c) => c.name === name && c.index === index);
  // The middle of a control, in twips of the client area at 96 dpi (15 a pixel).
  const centre = (name, index = 0) => {
    const shot = snapshot();
    const c = find(shot, name, index);
    const frame = c.container === 'Form' ? { x: 0, y: 0 } : find(shot, c.container);
    return [(frame.x + c.x + c.width / 2 + 0.5) * 15, (frame.y + c.y + c.height / 2 + 0.5) * 15];
  };
  const pointer = (action, [x, y], button = 1) => module._nb_pointer(action, x, y, button);
  const click = (name) => {
    pointer(1, centre(name));
    pointer(2, centre(name));
  };
  return { module, calls, snapshot, find, centre, pointer, click };
}

test('a whole stage by keys, a drag and a tap, scored on the snapshot', async () => {
  const g = await newGame();
  let shot = g.snapshot();
  assert.equal(shot.title, 'ヌベリカ');
  assert.equal(g.find(shot, 'Form').backColor, '#ffffc0');
  const tileOf = (book) => [...Array(10).keys()].find((i) => g.find(g.snapshot(), 'Label1', i).caption === book);
  assert.deepEqual([...STAGE_ONE].sort(), [...Array(10).keys()].map((i) => g.find(shot, 'Label1', i).caption).sort());

  // Books 3 to 10 by pointing at their tile and pressing the slot's digit (0 is the tenth).
  for (let k = 3; k <= 10; k += 1) {
    g.pointer(0, g.centre('Label1', tileOf(STAGE_ONE[k - 1])));
    g.module._nb_key(0, k % 10, k === 5 ? 1 : 0, 0);  // Shift makes no difference
  }
  // Book 1 dragged into slot 2, book 2 tapped into slot 1: both wrong.
  g.pointer(1, g.centre('Label1', tileOf(STAGE_ONE[0])));
  assert.equal(g.snapshot().pointerCursor, 'tileDrag');
  g.pointer(0, g.centre('Label2', 1));
  g.pointer(2, g.centre('Label2', 1));
  const code = (name) => g.find(g.snapshot(), name).code;
  g.module._nb_tap(code('Label1'), tileOf(STAGE_ONE[1]));
  assert.equal(g.snapshot().picked?.name, 'Label1');
  g.module._nb_tap(code('Label2'), 0);

  shot = g.snapshot();
  assert.equal(shot.scoreLine, ' 10問中 8問正解です');
  assert.equal(shot.scoreLineChanges, 1);
  for (let i = 0; i < 10; i += 1) {
    const slot = g.find(shot, 'Label2', i);
    assert.equal(slot.backColor, i < 2 ? '#ff8080' : '#00ff00', `slot ${i + 1}`);
    assert.equal(slot.verdict, i < 2 ? 'wrong' : 'right');
    assert.match(slot.accessibleDescription, i < 2 ? /、不正解$/ : /、正解$/);
    assert.equal(g.find(shot, 'Label1', i).accessibleName, '空き');
  }
  assert.equal(g.find(shot, 'Label2', 0).caption, STAGE_ONE[1]);

  // "次へ" opens the slots of stage 2.
  g.click('Command1');
  shot = g.snapshot();
  assert.equal(g.find(shot, 'Label2', 0).backColor, '#ffc080');
  assert.equal(g.find(shot, 'Label2', 0).caption, '11');
  assert.equal(g.find(shot, 'Label3').caption, ' 11番目の書から 20番目の書まで');
});

test('F1, F2 and "O K"; the start-over beeps once; "終了" closes', async () => {
  const g = await newGame();
  g.module._nb_key(2, 0, 0, 0);
  assert.equal(g.find(g.snapshot(), 'Label7').visible, true);
  assert.equal(g.find(g.snapshot(), 'Image1').visible, false);
  g.module._nb_key(3, 0, 0, 0);
  assert.equal(g.find(g.snapshot(), 'Image1').visible, true);
  g.click('Command8');
  assert.equal(g.find(g.snapshot(), 'Label7').visible, false);

  for (let stage = 2; stage <= 7; stage += 1) g.click('Command1');
  assert.equal(g.find(g.snapshot(), 'Label1', 6).visible, false);
  assert.equal(g.calls.beeps, 0);
  g.click('Command1');
  assert.equal(g.calls.beeps, 1);
  assert.equal(g.find(g.snapshot(), 'Label2', 0).caption, '1');

  g.module._nb_click(g.find(g.snapshot(), 'Command5').code);  // by the keyboard
  assert.equal(g.calls.closes, 1);
});

test('upright: placed anew, turned back keeping a picked name; focused digits and focus steps', async () => {
  const g = await newGame(1);
  let shot = g.snapshot();
  assert.equal(shot.upright, true);
  assert.deepEqual([g.find(shot, 'Form').width, g.find(shot, 'Form').height], [217, 594]);
  assert.deepEqual([g.find(shot, 'Frame2').x, g.find(shot, 'Frame2').y], [4, 260]);
  const code = (name) => g.find(g.snapshot(), name).code;
  const tileOf = (book) => [...Array(10).keys()].find((i) => g.find(g.snapshot(), 'Label1', i).caption === book);

  // Picked up upright, dropped after turning back.
  g.module._nb_tap(code('Label1'), tileOf(STAGE_ONE[0]));
  g.module._nb_arrange(0);
  shot = g.snapshot();
  assert.equal(shot.upright, false);
  assert.equal(g.find(shot, 'Form').width, 443);
  assert.equal(shot.picked?.name, 'Label1');
  g.module._nb_tap(code('Label2'), 0);
  assert.equal(g.find(g.snapshot(), 'Label2', 0).caption, STAGE_ONE[0]);

  // A digit on the focused name tile, wherever the pointer is.
  const from = tileOf(STAGE_ONE[1]);
  g.module._nb_key(0, 2, 0, 0, code('Label1'), from);
  assert.equal(g.find(g.snapshot(), 'Label2', 1).caption, STAGE_ONE[1]);
  // The emptied tile takes no more focus: its grid's focus moves on, steps pass it over.
  const next = g.module._nb_focus_in_grid(code('Label1'), from);
  assert.notEqual(next, from);
  assert.equal(g.find(g.snapshot(), 'Label1', next).caption !== '', true);
  assert.equal(g.module._nb_focus_step(code('Label2'), 0, 1), 1);  // down
  assert.equal(g.module._nb_focus_step(code('Label2'), 0, 3), 5);  // right
  assert.equal(g.module._nb_focus_step(code('Label2'), 0, 0), -1); // up from the first
  assert.equal(g.module._nb_focus_step(code('Command1'), 0, 1), -1);
  assert.equal(g.module._nb_focus_in_grid(code('Label1'), 42), -1);
});

test('the panels without a key, and what a hint placed as news', async () => {
  const g = await newGame();
  g.module._nb_panel(0);
  assert.equal(g.find(g.snapshot(), 'Label7').visible, true);
  assert.equal(g.find(g.snapshot(), 'Image1').visible, false);
  g.module._nb_panel(1);
  assert.equal(g.find(g.snapshot(), 'Image1').visible, true);
  g.module._nb_click(g.find(g.snapshot(), 'Command8').code);
  assert.equal(g.find(g.snapshot(), 'Label7').visible, false);

  assert.equal(g.snapshot().announcements, 0);
  g.click('Command3');
  const shot = g.snapshot();
  assert.equal(shot.announcements, 1);
  assert.equal(shot.announcement, `ヒント１：1番の枠 ${STAGE_ONE[0]}、10番の枠 ${STAGE_ONE[9]}`);
});
