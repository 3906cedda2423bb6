// The page: loads the game, draws it, and hands every pointer, key and click to it as one
// neutral input. Beyond the desktop it offers tap-then-tap for fingers, pens, switches
// and keyboards, and a quiet end screen, since a page cannot close its own tab.
import { Board, BoardHeight, BoardWidth, targetOf, type ControlTarget } from './board.js';
import {
  Button, Game, KeyKind, Nothing, PointerAction, TwipsPerCssPixel, type CursorName,
} from './game.js';
import { beep, unlockSound } from './sound.js';
import { keepUpToDate } from './updates.js';

// The board never scrolls, and scrolling a focused control into view would make the
// browser lay the page out there and then.
const Focus: FocusOptions = { preventScroll: true };

// How far a finger may wander, in CSS pixels of the viewport, and still tap.
const TapSlop = 10;

interface Touch {
  startX: number;
  startY: number;
  target: ControlTarget | null; // what the finger came down on
  dragging: boolean;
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

// The board keeps its shape and fills as much of the viewport as it can, centred.
function fitBoard(board: HTMLElement): number {
  const width = window.innerWidth;
  const height = window.innerHeight;
  const scale = Math.min(width / BoardWidth, height / BoardHeight) || 1;
  board.style.left = `${(width - BoardWidth * scale) / 2}px`;
  board.style.top = `${(height - BoardHeight * scale) / 2}px`;
  board.style.transform = scale === 1 ? '' : `scale(${scale})`;
  return scale;
}

class Page {
  private scale = 1;
  private closing = false;
  private ended = false;
  private mouseButtons = 0;
  private readonly touches = new Map<number, Touch>();
  private dragIcon: HTMLImageElement | null = null;
  private panelReturn: HTMLElement | null = null;

  constructor(
    private readonly game: Game,
    private readonly board: Board,
    private readonly boardElement: HTMLElement,
    private readonly stage: HTMLElement,
    private readonly endScreen: HTMLElement,
  ) {}

  start(): void {
    this.game.start();
    this.board.draw(this.game.snapshot());
    this.fit();
    this.board.elementOf({ name: 'Command1', index: 0 })?.focus(Focus);
  }

  listen(): void {
    const board = this.boardElement;
    board.addEventListener('pointerdown', (e) => this.pointerDown(e));
    board.addEventListener('pointermove', (e) => this.pointerMove(e));
    board.addEventListener('pointerup', (e) => this.pointerUp(e));
    board.addEventListener('pointercancel', (e) => this.pointerCancel(e));
    board.addEventListener('contextmenu', (e) => e.preventDefault());
    board.addEventListener('dragstart', (e) => e.preventDefault());
    board.addEventListener('click', (e) => this.clicked(e));
    document.addEventListener('keydown', (e) => {
      unlockSound();
      // F1 would open the browser's own help.
      if (isPanelKey(e)) e.preventDefault();
    });
    document.addEventListener('keyup', (e) => this.keyUp(e));
    window.addEventListener('resize', () => this.fit());
    document.getElementById('again')?.addEventListener('click', () => this.startAgain());
  }

  fit(): void {
    this.scale = fitBoard(this.boardElement);
  }

  // A position on the page in the game's twips, from the board's top-left corner.
  private twips(event: PointerEvent): [number, number] {
    const box = this.boardElement.getBoundingClientRect();
    return [
      ((event.clientX - box.left) / this.scale) * TwipsPerCssPixel,
      ((event.clientY - box.top) / this.scale) * TwipsPerCssPixel,
    ];
  }

  private pointer(action: PointerAction, event: PointerEvent, button: number): void {
    const [x, y] = this.twips(event);
    this.game.pointer(action, x, y, button);
  }

  // One finger or pen at a time plays; a second one while the first is down is ignored.
  private follows(event: PointerEvent): boolean {
    return event.pointerType === 'mouse' || this.touches.has(event.pointerId);
  }

  private pointerDown(event: PointerEvent): void {
    unlockSound();
    if (this.ended) return;
    if (event.pointerType !== 'mouse' && this.touches.size > 0) return;
    try {
      this.boardElement.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the browser does not know as down (an event made by script): its
      // moves still come to the board while they stay over it.
    }
    if (event.pointerType === 'mouse') {
      this.mouseButtons = event.buttons;
      this.input(() => this.pointer(PointerAction.Press, event, buttonOf(event.button)));
      return;
    }
    event.preventDefault();
    this.touches.set(event.pointerId, {
      startX: event.clientX,
      startY: event.clientY,
      target: targetOf(event.target),
      dragging: false,
    });
    this.input(() => this.pointer(PointerAction.Press, event, Button.Left));
  }

  private pointerMove(event: PointerEvent): void {
    if (this.ended || !this.follows(event)) return;
    if (event.pointerType === 'mouse') {
      // A second mouse button pressed or let go while another is held comes as a move.
      if (event.button >= 0 && event.buttons !== this.mouseButtons) {
        const which = buttonOf(event.button);
        const action = event.buttons & which ? PointerAction.Press : PointerAction.Release;
        this.mouseButtons = event.buttons;
        this.input(() => this.pointer(action, event, which));
        return;
      }
      this.input(() => this.pointer(PointerAction.Move, event, 0));
      return;
    }
    const touch = this.touches.get(event.pointerId);
    if (!touch) return;
    if (!touch.dragging &&
        Math.hypot(event.clientX - touch.startX, event.clientY - touch.startY) > TapSlop) {
      touch.dragging = true;
    }
    this.input(() => this.pointer(PointerAction.Move, event, Button.Left));
    this.showDragIcon(touch.dragging ? event : null);
  }

  private pointerUp(event: PointerEvent): void {
    if (this.ended || !this.follows(event)) return;
    if (event.pointerType === 'mouse') {
      this.mouseButtons = event.buttons;
      this.input(() => this.pointer(PointerAction.Release, event, buttonOf(event.button)));
      return;
    }
    const touch = this.touches.get(event.pointerId);
    this.touches.delete(event.pointerId);
    this.showDragIcon(null);
    if (!touch) return;
    if (touch.dragging) {
      this.input(() => this.pointer(PointerAction.Release, event, Button.Left));
      return;
    }
    // A tap on a tile or slot: the first picks the name up, the second drops it there.
    const target = touch.target;
    if (target && (target.kind === 'nameTile' || target.kind === 'slot')) {
      this.input(() => {
        this.game.pointer(PointerAction.Cancel, 0, 0, 0);
        this.game.tap(target.code, target.index);
      });
      return;
    }
    // Anywhere else the tap is a click where there is a button, and puts a picked name down.
    this.input(() => {
      this.pointer(PointerAction.Release, event, Button.Left);
      this.game.tap(Nothing, 0);
    });
  }

  private pointerCancel(event: PointerEvent): void {
    if (!this.follows(event)) return;
    if (event.pointerType !== 'mouse') this.touches.delete(event.pointerId);
    else this.mouseButtons = 0;
    this.showDragIcon(null);
    if (this.ended) return;
    this.input(() => this.game.pointer(PointerAction.Cancel, 0, 0, 0));
  }

  // Clicks from a pointer have reached the game as press and release; these are the
  // keyboard's and assistive technology's, which carry no click count.
  private clicked(event: MouseEvent): void {
    if (this.ended || event.detail > 0) return;
    const target = targetOf(event.target);
    if (!target) return;
    if (target.kind === 'button') this.input(() => this.game.click(target.code));
    else this.input(() => this.game.tap(target.code, target.index));
  }

  private keyUp(event: KeyboardEvent): void {
    if (isPanelKey(event)) event.preventDefault();
    if (this.ended) return;
    const [kind, digit] = keyOf(event);
    this.input(() => this.game.key(kind, digit, shiftOf(event), event.repeat));
  }

  // One input to the game, then the board drawn anew and the focus kept where a player
  // can use it.
  private input(deliver: () => void): void {
    const focused = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const focusedTarget = focused && this.boardElement.contains(focused) ? targetOf(focused) : null;
    const panelWasOpen = this.panelOpen();
    deliver();
    const next = this.game.snapshot();
    this.board.draw(next);
    if (this.closing) {
      this.end();
      return;
    }
    this.keepFocus(focused, focusedTarget, panelWasOpen);
  }

  private panelOpen(): boolean {
    const panel = this.board.panel();
    return !!panel && !panel.hidden;
  }

  private buttonElement(code: number): HTMLElement | null {
    return this.boardElement.querySelector<HTMLElement>(`[data-kind="button"][data-code="${code}"]`);
  }

  // The board takes a control out of the focus order whenever it hides or is disabled, and
  // the panel's "O K" hides along with the panel, so the layout need not be asked.
  private usable(element: HTMLElement | null): element is HTMLElement {
    return !!element && element.isConnected && element.tabIndex >= 0;
  }

  private keepFocus(focused: HTMLElement | null, target: ControlTarget | null, panelWasOpen: boolean): void {
    const open = this.panelOpen();
    if (open && !panelWasOpen) {
      // The panel takes the focus, on "O K", and gives it back when it closes.
      this.panelReturn = focused;
      const ok = this.board.panel()?.querySelector<HTMLElement>('[data-kind="button"]');
      (this.usable(ok ?? null) ? ok : this.board.panel())?.focus(Focus);
      return;
    }
    if (!open && panelWasOpen) {
      const back = this.panelReturn;
      this.panelReturn = null;
      if (this.usable(back)) {
        back.focus(Focus);
        return;
      }
      if (focused && !this.usable(focused)) this.buttonElement(this.game.focusAfter(-1))?.focus(Focus);
      return;
    }
    // A focused button that is now disabled or hidden hands the focus on as the game says.
    if (target && focused && !this.usable(focused)) {
      this.buttonElement(this.game.focusAfter(target.code))?.focus(Focus);
    }
  }

  private showDragIcon(at: PointerEvent | null): void {
    const shot = this.board.current;
    const icon: CursorName | null = at && shot?.dragged ? shot.pointerCursor : null;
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
    this.dragIcon.style.transform = `translate(${at!.clientX - 16}px, ${at!.clientY - 16}px)`;
  }

  close(): void {
    this.closing = true;
  }

  // "終了": a page cannot close its tab, so the game ends on a quiet screen instead.
  private end(): void {
    this.closing = false;
    this.ended = true;
    this.touches.clear();
    this.showDragIcon(null);
    this.stage.hidden = true;
    this.endScreen.hidden = false;
    document.getElementById('again')?.focus(Focus);
  }

  private startAgain(): void {
    this.ended = false;
    this.endScreen.hidden = true;
    this.stage.hidden = false;
    this.start();
  }
}

async function main(): Promise<void> {
  const boardElement = document.getElementById('board');
  const stage = document.getElementById('stage');
  const endScreen = document.getElementById('ended');
  if (!boardElement || !stage || !endScreen) return;
  // The still picture of the board takes its place on the screen while the game loads.
  fitBoard(boardElement);
  let page: Page | null = null;
  const game = await Game.load({ beep, close: () => page?.close() });
  page = new Page(game, new Board(boardElement), boardElement, stage, endScreen);
  page.listen();
  page.start();
  boardElement.setAttribute('aria-busy', 'false');
  performance.mark('nuberika-ready');

  keepUpToDate();
}

void main();
