// The page: loads the game, draws it, and hands every pointer, key and click to it as one
// neutral input. Beyond the desktop it offers tap-then-tap for every pointer, switches and
// keyboards, digits and arrow keys on the focused tile, its own way into the panels, the
// upright arrangement on a screen held upright, and a quiet end screen, since a page cannot
// close its own tab. Input that comes while the game is still loading waits for it.
import { Board, targetOf, type ControlTarget } from './board.js';
import {
  Button, FocusStep, Game, KeyKind, Nothing, Panel, PointerAction, TwipsPerCssPixel,
  type CursorName, type Snapshot, type TileRef,
} from './game.js';
import { UprightMedia } from './look.js';
import { beep, unlockSound } from './sound.js';
import { keepUpToDate, offerBand } from './updates.js';

// The board never scrolls, and scrolling a focused control into view would make the
// browser lay the page out there and then.
const Focus: FocusOptions = { preventScroll: true };
// The same, drawing no focus ring whatever input came last (a newer member than the
// library's own types know).
const QuietFocus = { preventScroll: true, focusVisible: false } as FocusOptions;

// How far a pointer held down may wander, in CSS pixels of the viewport, and still tap.
const TapSlop = 10;

// The page's own controls want a margin this wide beside the board (a target at least 24
// pixels across, and room around it), and a target this high where there is room for it.
const ControlsMargin = 32;
const ControlsTarget = 44;
// Below this width beside the board their captions run downwards.
const ControlsSideways = 96;

// A finger, a pen or the mouse's main button held down on the board.
interface Press {
  pointerId: number;
  mouse: boolean;
  startX: number;
  startY: number;
  lastX: number;
  lastY: number;
  target: ControlTarget | null; // what it came down on
  dragging: boolean; // moved past the slop: a drag, not a tap
}

function buttonOf(domButton: number): Button {
  switch (domButton) {
    case 0:
      return Button.Left;
    case 1:
      return Button.Middle;
    case 2:
      return Button.Right;
    default:
      return Button.Other;
  }
}

// The physical key, so that Shift+3 is still 3 and a pad digit is its digit. A page cannot
// rely on the keyboard's NumLock state (headless Chromium reports the pad's keys as cursor
// keys whatever it is), so the pad's digit keys count by the key alone.
function keyOf(event: KeyboardEvent): [KeyKind, number] {
  const main = /^Digit([0-9])$/.exec(event.code);
  if (main) return [KeyKind.MainRowDigit, Number(main[1])];
  const pad = /^Numpad([0-9])$/.exec(event.code);
  if (pad) return [KeyKind.KeypadDigit, Number(pad[1])];
  if (event.code === 'F1') return [KeyKind.F1, 0];
  if (event.code === 'F2') return [KeyKind.F2, 0];
  return [KeyKind.Other, 0];
}

function shiftOf(event: KeyboardEvent): number {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
}

function isPanelKey(event: KeyboardEvent): boolean {
  return event.code === 'F1' || event.code === 'F2';
}

function stepOf(event: KeyboardEvent): FocusStep | null {
  if (event.altKey || event.ctrlKey || event.metaKey) return null;
  switch (event.key) {
    case 'ArrowUp':
      return FocusStep.Up;
    case 'ArrowDown':
      return FocusStep.Down;
    case 'ArrowLeft':
      return FocusStep.Left;
    case 'ArrowRight':
      return FocusStep.Right;
    case 'Home':
      return FocusStep.First;
    case 'End':
      return FocusStep.Last;
    default:
      return null;
  }
}

function isTileTarget(target: ControlTarget | null): target is ControlTarget {
  return !!target && (target.kind === 'nameTile' || target.kind === 'slot');
}

function screenAngle(): number {
  return screen.orientation?.angle ?? 0;
}

// A pointer held on the glass while the screen turns by `by` degrees (counterclockwise, as
// the screen's angle counts): where it is now in the turned viewport. Nothing tells the page
// until the pointer moves, so it is worked out from the viewport, which fills the screen.
function turned(press: Press, by: number): void {
  const [width, height] = [window.innerWidth, window.innerHeight];
  const turn = (x: number, y: number): [number, number] => {
    switch (by) {
      case 90:
        return [y, height - x];
      case 180:
        return [width - x, height - y];
      case 270:
        return [width - y, x];
      default:
        return [x, y];
    }
  };
  [press.lastX, press.lastY] = turn(press.lastX, press.lastY);
  [press.startX, press.startY] = turn(press.startX, press.startY);
}

interface Fit {
  scale: number;
  left: number;
  top: number;
  width: number; // the board on the screen, in CSS pixels
  height: number;
}

// The board keeps its shape and fills as much of the viewport as it can, centred; `width`
// and `height` are its size at scale 1, `right` and `bottom` bands kept free.
function fitBoard(board: HTMLElement, width: number, height: number, right = 0, bottom = 0): Fit {
  const room = window.innerWidth - right;
  const rows = window.innerHeight - bottom;
  const scale = Math.min(room / width, rows / height) || 1;
  const fit = {
    scale,
    left: (room - width * scale) / 2,
    top: (rows - height * scale) / 2,
    width: width * scale,
    height: height * scale,
  };
  board.style.left = `${fit.left}px`;
  board.style.top = `${fit.top}px`;
  board.style.transform = scale === 1 ? '' : `scale(${scale})`;
  document.documentElement.style.setProperty('--board-scale', String(scale));
  return fit;
}

class Page {
  private game: Game | null = null;
  private readonly waiting: (() => void)[] = [];
  private board: Board;
  private scale = 1;
  private upright: boolean;
  private angle = screenAngle();
  private closing = false;
  private ended = false;
  private mouseButtons = 0;
  private press: Press | null = null;
  private dragIcon: HTMLImageElement | null = null;
  private panelReturn: HTMLElement | null = null;
  private readonly uprightMedia = window.matchMedia(UprightMedia);
  // Where each grid's tab stop last stood, by the array's name.
  private readonly gridStop = new Map<string, number>([['Label1', 0], ['Label2', 0]]);
  private readonly gridCode = new Map<string, number>();
  private announced = 0;

  constructor(
    private readonly boardElement: HTMLElement,
    private readonly stage: HTMLElement,
    private readonly endScreen: HTMLElement,
    private readonly controls: HTMLElement,
    private readonly news: HTMLElement,
  ) {
    this.board = new Board(boardElement);
    this.upright = this.uprightMedia.matches;
  }

  // Listening starts on the still board, before the game has loaded.
  listen(): void {
    const board = this.boardElement;
    board.addEventListener('pointerdown', (e) => this.pointerDown(e));
    board.addEventListener('pointermove', (e) => this.pointerMove(e));
    board.addEventListener('pointerup', (e) => this.pointerUp(e));
    board.addEventListener('pointercancel', (e) => this.pointerLost(e.pointerId));
    board.addEventListener('lostpointercapture', (e) => this.pointerLost(e.pointerId));
    board.addEventListener('contextmenu', (e) => e.preventDefault());
    board.addEventListener('dragstart', (e) => e.preventDefault());
    board.addEventListener('click', (e) => this.clicked(e));
    board.addEventListener('focusin', (e) => this.focusedIn(e));
    // A pointer let go beside the board puts a picked name down, as a tap on nothing does.
    document.addEventListener('pointerup', (e) => this.pointerUpBeside(e));
    document.addEventListener('keydown', (e) => this.keyDown(e));
    document.addEventListener('keyup', (e) => this.keyUp(e));
    // Whatever is held is let go when the page can no longer follow the pointer.
    window.addEventListener('blur', () => this.letGo());
    window.addEventListener('pagehide', () => this.letGo());
    window.addEventListener('resize', () => this.relayout());
    this.uprightMedia.addEventListener('change', () => this.relayout());
    screen.orientation?.addEventListener('change', () => this.relayout());
    document.getElementById('again')?.addEventListener('click', () => this.startAgain());
    for (const [id, panel] of [['open-help', Panel.Help], ['open-version', Panel.Version]] as const) {
      document.getElementById(id)?.addEventListener('click', () => {
        if (!this.ended) this.input(() => this.game?.panel(panel));
      });
    }
    this.fit();
  }

  // The game has loaded: it takes over from the still board, then hears what came meanwhile.
  ready(game: Game): void {
    this.game = game;
    this.start();
    for (const deliver of this.waiting.splice(0)) this.input(deliver);
  }

  private start(): void {
    const game = this.game!;
    this.upright = this.uprightMedia.matches;
    game.start(this.upright);
    const shot = game.snapshot();
    for (const control of shot.controls) {
      if (control.kind === 'nameTile' || control.kind === 'slot') this.gridCode.set(control.name, control.code);
    }
    this.announced = shot.announcements;
    this.board.draw(shot);
    this.rove(null);
    this.fit();
    // The focus starts on "次へ", as on the desktop, but shows no ring until the keyboard
    // is used: the first player may well be a finger.
    this.board.elementOf({ name: 'Command1', index: 0 })?.focus(QuietFocus);
  }

  private relayout(): void {
    const upright = this.uprightMedia.matches;
    if (this.game && !this.ended && upright !== this.upright) {
      this.upright = upright;
      this.input(() => this.game!.arrange(upright));
    }
    this.fit();
    // The board moved under a finger that is dragging: its icon is drawn there at once,
    // and the game hears where the finger now is on the board.
    const press = this.press;
    const angle = screenAngle();
    if (press && angle !== this.angle) turned(press, (angle - this.angle + 360) % 360);
    this.angle = angle;
    if (press && this.game) {
      this.input(() => this.game!.pointer(PointerAction.Move, ...this.twipsAt(press.lastX, press.lastY), Button.Left));
      if (press.dragging && !press.mouse) this.showDragIcon(press.lastX, press.lastY);
    }
  }

  fit(): void {
    const form = this.board.current?.controls[0];
    // Before the game has drawn, the still board has the size of the arrangement shown.
    const width = form?.width ?? this.boardElement.offsetWidth;
    const height = form?.height ?? this.boardElement.offsetHeight;
    let fit = fitBoard(this.boardElement, width, height);
    // A new release's offer, while it shows, has the foot of the page where no margin holds it.
    const bottom = offerBand(fit.left + fit.width, fit.top + fit.height);
    if (bottom) fit = fitBoard(this.boardElement, width, height, 0, bottom);
    // The still board's frames lie where the live one's will.
    const frameTop = this.boardElement.querySelector<HTMLElement>('.frame')?.offsetTop ?? 0;
    const sideRoom = fit.left;
    const endRoom = fit.top;
    let place: 'beside' | 'below' | 'over';
    if (Math.max(sideRoom, endRoom) >= ControlsMargin) {
      place = sideRoom >= endRoom ? 'beside' : 'below';
    } else if (frameTop * fit.scale >= 16) {
      // No margin at all: over the strip of window above the frames, which holds no control.
      place = 'over';
    } else {
      fit = fitBoard(this.boardElement, width, height, 2 * ControlsMargin, bottom);
      place = 'beside';
    }
    this.scale = fit.scale;
    this.placeControls(place, fit, frameTop * fit.scale);
  }

  private placeControls(place: 'beside' | 'below' | 'over', fit: Fit, strip: number): void {
    const bar = this.controls;
    const style = bar.style;
    const right = window.innerWidth - fit.left - fit.width; // the room on the right
    bar.classList.toggle('beside', place === 'beside');
    const sideways = place === 'beside' && right < ControlsSideways;
    bar.classList.toggle('upright-text', sideways);
    let size: number;
    if (place === 'beside') {
      const across = Math.min(right - 8, sideways ? ControlsTarget : 160);
      style.left = `${fit.left + fit.width + (right - across) / 2}px`;
      style.top = `${fit.top + 8}px`;
      style.width = `${across}px`;
      style.height = '';
      size = Math.min(16, Math.max(12, Math.round(across * 0.45)));
      for (const button of bar.querySelectorAll('button')) {
        button.style.width = `${across}px`;
        button.style.height = '';
        button.style.minHeight = `${ControlsTarget}px`;
      }
    } else {
      const high = place === 'below' ? Math.min(ControlsTarget, fit.top - 8) : Math.max(14, strip - 2);
      const top = place === 'below' ? fit.top + fit.height + (fit.top - high) / 2 : fit.top + (strip - high) / 2;
      style.left = '';
      style.right = `${right + 4}px`;
      style.top = `${top}px`;
      style.width = '';
      style.height = `${high}px`;
      size = Math.min(16, Math.max(10, Math.round(high * 0.55)));
      for (const button of bar.querySelectorAll('button')) {
        button.style.width = '';
        button.style.height = `${high}px`;
        button.style.minHeight = '';
      }
    }
    if (place === 'beside') style.right = '';
    style.fontSize = `${size}px`;
  }

  // A position on the page in the game's twips, from the board's top-left corner.
  private twipsAt(clientX: number, clientY: number): [number, number] {
    const box = this.boardElement.getBoundingClientRect();
    return [
      ((clientX - box.left) / this.scale) * TwipsPerCssPixel,
      ((clientY - box.top) / this.scale) * TwipsPerCssPixel,
    ];
  }

  // The pointer's input, placed on the board as it is now: input made while the game loads
  // is delivered later, and by then the board may have turned.
  private pointer(action: PointerAction, event: PointerEvent, button: number): () => void {
    const [x, y] = this.twipsAt(event.clientX, event.clientY);
    return () => this.game!.pointer(action, x, y, button);
  }

  private pointerDown(event: PointerEvent): void {
    unlockSound();
    if (this.ended) return;
    const mouse = event.pointerType === 'mouse';
    // One pointer plays at a time: a second finger while the first is down is ignored. (The
    // same pointer down again has lost its release.)
    const other = this.press && this.press.pointerId !== event.pointerId;
    if (other && (!mouse || event.button === 0)) return;
    try {
      this.boardElement.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the browser does not know as down (an event made by script): its
      // moves still come to the board while they stay over it.
    }
    if (mouse) this.mouseButtons = event.buttons;
    if (mouse && event.button !== 0) {
      this.input(this.pointer(PointerAction.Press, event, buttonOf(event.button)));
      return;
    }
    if (!mouse) event.preventDefault();
    this.press = {
      pointerId: event.pointerId,
      mouse,
      startX: event.clientX,
      startY: event.clientY,
      lastX: event.clientX,
      lastY: event.clientY,
      target: targetOf(event.target),
      dragging: false,
    };
    this.input(this.pointer(PointerAction.Press, event, Button.Left));
  }

  private pointerMove(event: PointerEvent): void {
    if (this.ended) return;
    const press = this.press?.pointerId === event.pointerId ? this.press : null;
    if (event.pointerType === 'mouse') {
      // A second mouse button pressed or let go while another is held comes as a move.
      if (event.button >= 0 && event.buttons !== this.mouseButtons) {
        const which = buttonOf(event.button);
        const action = event.buttons & which ? PointerAction.Press : PointerAction.Release;
        this.mouseButtons = event.buttons;
        // The main button let go while another is held: released as the desktop does, no tap.
        if (which === Button.Left && press) {
          this.press = null;
          this.showDragIcon(null, 0);
        }
        this.input(this.pointer(action, event, which));
        return;
      }
    } else if (!press) {
      return;
    }
    if (press) {
      press.lastX = event.clientX;
      press.lastY = event.clientY;
      if (!press.dragging &&
          Math.hypot(event.clientX - press.startX, event.clientY - press.startY) > TapSlop) {
        press.dragging = true;
      }
    }
    this.input(this.pointer(PointerAction.Move, event, press ? Button.Left : 0));
    if (press && !press.mouse) this.showDragIcon(press.dragging ? event.clientX : null, event.clientY);
  }

  private pointerUp(event: PointerEvent): void {
    if (this.ended) return;
    const mouse = event.pointerType === 'mouse';
    if (mouse) this.mouseButtons = event.buttons;
    const press = this.press?.pointerId === event.pointerId ? this.press : null;
    if (!press || (mouse && event.button !== 0)) {
      if (mouse) this.input(this.pointer(PointerAction.Release, event, buttonOf(event.button)));
      return;
    }
    this.press = null;
    this.showDragIcon(null, 0);
    if (press.dragging) {
      this.input(this.pointer(PointerAction.Release, event, Button.Left));
      return;
    }
    // A tap on a tile or slot: the first picks the name up, the second drops it there.
    const target = press.target;
    if (isTileTarget(target)) {
      this.input(() => {
        this.game!.pointer(PointerAction.Cancel, 0, 0, 0);
        this.game!.tap(target.code, target.index);
      });
      return;
    }
    // Anywhere else the tap is a click where there is a button, and puts a picked name down.
    const release = this.pointer(PointerAction.Release, event, Button.Left);
    this.input(() => {
      release();
      this.game!.tap(Nothing, 0);
    });
  }

  private pointerUpBeside(event: PointerEvent): void {
    if (this.ended || !(event.target instanceof Node) || this.boardElement.contains(event.target)) return;
    // Let go of a pointer the board no longer had captured: away from the board, as if
    // let go outside it.
    if (this.press?.pointerId === event.pointerId || (event.pointerType === 'mouse' && this.mouseButtons)) {
      this.letGo();
      return;
    }
    if (this.board.current?.picked) this.input(() => this.game!.tap(Nothing, 0));
  }

  // The pointer went where the page cannot follow it (the system took the touch over, the
  // capture was lost): as if let go outside the board, nothing is dropped.
  private pointerLost(pointerId: number): void {
    const mouseHeld = this.mouseButtons !== 0 && (!this.press || this.press.mouse);
    if (this.press?.pointerId !== pointerId && !mouseHeld) return;
    this.letGo();
  }

  private letGo(): void {
    if (!this.press && this.mouseButtons === 0) return;
    this.press = null;
    this.mouseButtons = 0;
    this.showDragIcon(null, 0);
    if (!this.ended) this.input(() => this.game!.pointer(PointerAction.Cancel, 0, 0, 0));
  }

  // Clicks from a pointer have reached the game as press and release; these are the
  // keyboard's and assistive technology's, which carry no click count.
  private clicked(event: MouseEvent): void {
    if (this.ended || event.detail > 0) return;
    const target = targetOf(event.target);
    if (!target) return;
    if (target.kind === 'button') this.input(() => this.game!.click(target.code));
    else this.input(() => this.game!.tap(target.code, target.index));
  }

  private focusedIn(event: FocusEvent): void {
    const target = targetOf(event.target);
    if (!this.game || !isTileTarget(target)) return;
    const grid = this.gridOf(target.code);
    if (grid && this.gridStop.get(grid) !== target.index) {
      this.gridStop.set(grid, target.index);
      this.rove(target);
    }
  }

  private focusedTile(): TileRef | null {
    const focused = document.activeElement;
    if (!(focused instanceof HTMLElement) || !this.boardElement.contains(focused)) return null;
    const target = targetOf(focused);
    return isTileTarget(target) ? target : null;
  }

  private keyDown(event: KeyboardEvent): void {
    unlockSound();
    // F1 would open the browser's own help.
    if (isPanelKey(event)) event.preventDefault();
    if (this.ended || !this.game) return;
    if (this.panelOpen()) {
      // The panel is modal for the keyboard: Escape is its "O K", Tab stays inside.
      if (event.key === 'Escape') {
        event.preventDefault();
        this.input(() => this.game!.click(this.codeOf('Command8')));
        return;
      }
      if (event.key === 'Tab') {
        event.preventDefault();
        this.cycleInPanel(event.shiftKey);
        return;
      }
    }
    const tile = this.focusedTile();
    const step = tile ? stepOf(event) : null;
    if (tile && step !== null) {
      event.preventDefault();
      const to = this.game.focusStep(tile, step);
      if (to) this.controlElement(to)?.focus(Focus);
    }
  }

  private keyUp(event: KeyboardEvent): void {
    if (isPanelKey(event)) event.preventDefault();
    if (this.ended) return;
    const [kind, digit] = keyOf(event);
    const shift = shiftOf(event);
    const focused = this.focusedTile();
    this.input(() => this.game!.key(kind, digit, shift, event.repeat, focused));
  }

  private cycleInPanel(backwards: boolean): void {
    const panel = this.board.panel();
    if (!panel) return;
    const inside = [...panel.querySelectorAll<HTMLElement>('button')].filter((b) => !b.hidden && b.tabIndex >= 0);
    const at = inside.indexOf(document.activeElement as HTMLElement);
    const next = at < 0 ? inside[0] : inside[(at + (backwards ? inside.length - 1 : 1)) % inside.length];
    (next ?? panel).focus(Focus);
  }

  // One input to the game, then the board drawn anew and the focus kept where a player
  // can use it. Before the game has loaded, inputs wait their turn.
  private input(deliver: () => void): void {
    const game = this.game;
    if (!game) {
      this.waiting.push(deliver);
      return;
    }
    const focused = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const focusedTarget = focused && this.boardElement.contains(focused) ? targetOf(focused) : null;
    const panelWasOpen = this.panelOpen();
    deliver();
    const next = game.snapshot();
    this.board.draw(next);
    if (this.closing) {
      this.end();
      return;
    }
    this.keepFocus(focused, focusedTarget, panelWasOpen);
    this.announce(next);
  }

  private panelOpen(): boolean {
    const panel = this.board.panel();
    return !!panel && !panel.hidden;
  }

  private codeOf(name: string): number {
    return this.board.current?.controls.find((c) => c.name === name)?.code ?? Nothing;
  }

  private gridOf(code: number): string | null {
    for (const [name, gridCode] of this.gridCode) if (gridCode === code) return name;
    return null;
  }

  private controlElement(ref: TileRef): HTMLElement | null {
    return this.boardElement.querySelector<HTMLElement>(`[data-code="${ref.code}"][data-index="${ref.index}"]`);
  }

  // Where the focus should be instead of on `element`, as the game says: the element
  // itself while its control still takes the focus.
  private successor(element: HTMLElement): HTMLElement | null {
    if (!element.isConnected) return null;
    const target = targetOf(element);
    if (!target || !this.boardElement.contains(element)) return element;
    const next = this.game!.focusAfter(target);
    return next.code === target.code && next.index === target.index ? element : this.controlElement(next);
  }

  private keepFocus(focused: HTMLElement | null, target: ControlTarget | null, panelWasOpen: boolean): void {
    const open = this.panelOpen();
    if (open && !panelWasOpen) {
      // The panel takes the focus, on "O K", and gives it back when it closes.
      this.panelReturn = focused;
      const ok = this.board.panel()?.querySelector<HTMLElement>('[data-kind="button"]');
      (ok && !ok.hidden ? ok : this.board.panel())?.focus(Focus);
    } else if (!open && panelWasOpen) {
      const back = this.panelReturn;
      this.panelReturn = null;
      const to = back ? this.successor(back) : null;
      if (to) to.focus(Focus);
      else this.controlElement(this.game!.focusAfter({ code: Nothing, index: 0 }))?.focus(Focus);
    } else if (target && focused) {
      const to = this.successor(focused);
      if (to !== focused) to?.focus(Focus);
    }
    this.rove(this.focusedTile());
  }

  // Each grid keeps one tab stop: on the focused tile, else where it last stood or, if that
  // tile takes the focus no more, where the game says.
  private rove(focused: TileRef | null): void {
    const game = this.game;
    if (!game) return;
    for (const [grid, code] of this.gridCode) {
      let stop: number | null;
      if (focused?.code === code) {
        stop = focused.index;
      } else {
        stop = game.focusInGrid({ code, index: this.gridStop.get(grid) ?? 0 })?.index ?? null;
      }
      // A grid left without a stop starts again from its first tile.
      this.gridStop.set(grid, stop ?? 0);
      this.board.rove(grid, stop);
    }
  }

  // The praise and what a hint placed, told through the page's live region: emptied first,
  // so that the same words again are heard again.
  private announce(shot: Snapshot): void {
    if (shot.announcements === this.announced) return;
    this.announced = shot.announcements;
    const news = this.news;
    news.textContent = '';
    const words = shot.announcement;
    window.setTimeout(() => {
      news.textContent = words;
    }, 50);
  }

  // x null hides the icon.
  private showDragIcon(x: number | null, y: number): void {
    const shot = this.board.current;
    const icon: CursorName | null = x !== null && shot?.dragged ? shot.pointerCursor : null;
    if (!icon) {
      if (this.dragIcon) this.dragIcon.hidden = true;
      return;
    }
    if (!this.dragIcon) {
      this.dragIcon = document.createElement('img');
      this.dragIcon.id = 'drag-icon';
      this.dragIcon.alt = '';
      this.dragIcon.setAttribute('aria-hidden', 'true');
      document.body.appendChild(this.dragIcon);
    }
    const source = icon === 'tileDrag' ? 'images/tile_drag_icon@2x.png' : 'images/slot_drag_icon@2x.png';
    if (!this.dragIcon.src.endsWith(source)) this.dragIcon.src = source;
    this.dragIcon.hidden = false;
    // Held at its centre, as the desktop holds its drag icons.
    this.dragIcon.style.transform = `translate(${x! - 16}px, ${y - 16}px)`;
  }

  close(): void {
    this.closing = true;
  }

  // "終了": a page cannot close its tab, so the game ends on a quiet screen instead.
  private end(): void {
    this.closing = false;
    this.ended = true;
    this.press = null;
    this.mouseButtons = 0;
    this.showDragIcon(null, 0);
    this.stage.hidden = true;
    this.controls.hidden = true;
    this.endScreen.hidden = false;
    document.getElementById('again')?.focus(Focus);
  }

  private startAgain(): void {
    this.ended = false;
    this.endScreen.hidden = true;
    this.stage.hidden = false;
    this.controls.hidden = false;
    this.start();
  }
}

// The page's own controls: help and version for screens without F1 and F2, beside the
// board; and the live region for news that the board's texts do not carry.
function pageControls(game: HTMLElement): [HTMLElement, HTMLElement] {
  const bar = document.createElement('div');
  bar.id = 'page-controls';
  for (const [id, caption, name] of [
    ['open-help', 'ヘルプ', 'ヘルプを表示'],
    ['open-version', 'バージョン', 'バージョン情報を表示'],
  ] as const) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = id;
    button.textContent = caption;
    button.setAttribute('aria-label', name);
    bar.appendChild(button);
  }
  const news = document.createElement('div');
  news.id = 'news';
  news.className = 'unseen';
  news.setAttribute('aria-live', 'polite');
  news.setAttribute('aria-atomic', 'true');
  game.append(bar, news);
  return [bar, news];
}

async function main(): Promise<void> {
  const boardElement = document.getElementById('board');
  const stage = document.getElementById('stage');
  const endScreen = document.getElementById('ended');
  const gameElement = document.getElementById('game');
  if (!boardElement || !stage || !endScreen || !gameElement) return;
  const [bar, news] = pageControls(gameElement);
  let page: Page | null = null;
  page = new Page(boardElement, stage, endScreen, bar, news);
  // The still picture of the board takes input at once; it reaches the game once loaded.
  page.listen();
  performance.mark('nuberika-listening');
  const game = await Game.load({ beep, close: () => page?.close() });
  page.ready(game);
  boardElement.setAttribute('aria-busy', 'false');
  performance.mark('nuberika-ready');

  keepUpToDate(() => page?.fit());
}

void main();
