// The game as the WebAssembly module offers it: one neutral input per call, then a
// snapshot of every control to draw. The page decides no rule of the game; it only turns
// browser events into these calls and draws what comes back.
import createNuberika from 'nuberika-module';

export type CursorName = 'arrow' | 'buttonHand' | 'tileHand' | 'tileDrag' | 'slotDrag';
export type Kind = 'window' | 'frame' | 'nameTile' | 'slot' | 'label' | 'picture' | 'button';

export interface ControlShot {
  name: string;
  code: number;
  index: number;
  container: string;
  kind: Kind;
  x: number;
  y: number;
  width: number;
  height: number;
  caption: string;
  foreColor: string;
  backColor: string;
  fontSize: number;
  bold: boolean;
  transparent: boolean;
  border: boolean;
  alignment: 'centre' | 'topLeft';
  visible: boolean;
  enabled: boolean;
  pressed: boolean;
  cursor: CursorName;
  role: string;
  verdict: '' | 'right' | 'wrong';
  accessibleName: string;
  accessibleDescription: string;
}

export interface ControlRef {
  name: string;
  index: number;
}

export interface Snapshot {
  title: string;
  controls: ControlShot[];
  dragged: ControlRef | null;
  picked: ControlRef | null;
  pointerCursor: CursorName;
  scoreLine: string;
  scoreLineChanges: number;
  announcement: string; // news besides the score line, for the live region
  announcements: number;
  upright: boolean;
}

export const enum PointerAction {
  Move = 0,
  Press = 1,
  Release = 2,
  Cancel = 3,
}

export const enum KeyKind {
  MainRowDigit = 0,
  KeypadDigit = 1,
  F1 = 2,
  F2 = 3,
  Other = 4,
}

export const enum Panel {
  Help = 0,
  Version = 1,
}

// Where an arrow key takes the focus within a grid of tiles.
export const enum FocusStep {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  First = 4,
  Last = 5,
}

// Mouse buttons as the game numbers them; the same bits as PointerEvent.buttons.
export const enum Button {
  Left = 1,
  Right = 2,
  Middle = 4,
  Other = 8,
}

// The layout is in CSS pixels at scale 1: 96 dots to the inch.
export const CssDpi = 96;
// Twips are 1/1440 inch: 15 to a CSS pixel.
export const TwipsPerCssPixel = 15;
// "tap on nothing" for nb_tap, "no focused tile" for nb_key, "nowhere" from the focus calls.
export const Nothing = -1;

// A tile of an array, as the focus calls take and give it.
export interface TileRef {
  code: number;
  index: number;
}

export interface PageHooks {
  beep(): void;
  close(): void;
}

export class Game {
  private constructor(private readonly module: NuberikaModule) {}

  static async load(hooks: PageHooks): Promise<Game> {
    const module = await createNuberika({
      random: () => Math.random(),
      beep: () => hooks.beep(),
      close: () => hooks.close(),
    });
    return new Game(module);
  }

  start(upright: boolean): void {
    this.module._nb_start(CssDpi, upright ? 1 : 0);
  }
  arrange(upright: boolean): void {
    this.module._nb_arrange(upright ? 1 : 0);
  }
  pointer(action: PointerAction, xTwips: number, yTwips: number, button: number): void {
    this.module._nb_pointer(action, xTwips, yTwips, button);
  }
  key(kind: KeyKind, digit: number, shift: number, autoRepeat: boolean, focused: TileRef | null): void {
    this.module._nb_key(kind, digit, shift, autoRepeat ? 1 : 0, focused?.code ?? Nothing, focused?.index ?? 0);
  }
  panel(which: Panel): void {
    this.module._nb_panel(which);
  }
  click(code: number): void {
    this.module._nb_click(code);
  }
  tap(code: number, index: number): void {
    this.module._nb_tap(code, index);
  }
  // Where the keyboard focus belongs once a control has it that may take it no more.
  focusAfter(focused: TileRef): TileRef {
    const next = this.module._nb_focus_after(focused.code, focused.index);
    return { code: Math.floor(next / 16), index: next % 16 };
  }
  // The tile of the same array an arrow key leads to, if any.
  focusStep(from: TileRef, step: FocusStep): TileRef | null {
    const index = this.module._nb_focus_step(from.code, from.index, step);
    return index === Nothing ? null : { code: from.code, index };
  }
  // Where a grid's single tab stop belongs, having last stood on `remembered`.
  focusInGrid(remembered: TileRef): TileRef | null {
    const index = this.module._nb_focus_in_grid(remembered.code, remembered.index);
    return index === Nothing ? null : { code: remembered.code, index };
  }
  snapshot(): Snapshot {
    return JSON.parse(this.module.UTF8ToString(this.module._nb_snapshot())) as Snapshot;
  }
}
