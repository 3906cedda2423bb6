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
// "tap on nothing" for nb_tap.
export const Nothing = -1;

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

  start(): void {
    this.module._nb_start(CssDpi);
  }
  pointer(action: PointerAction, xTwips: number, yTwips: number, button: number): void {
    this.module._nb_pointer(action, xTwips, yTwips, button);
  }
  key(kind: KeyKind, digit: number, shift: number, autoRepeat: boolean): void {
    this.module._nb_key(kind, digit, shift, autoRepeat ? 1 : 0);
  }
  click(code: number): void {
    this.module._nb_click(code);
  }
  tap(code: number, index: number): void {
    this.module._nb_tap(code, index);
  }
  focusAfter(code: number): number {
    return this.module._nb_focus_after(code);
  }
  snapshot(): Snapshot {
    return JSON.parse(this.module.UTF8ToString(this.module._nb_snapshot())) as Snapshot;
  }
}
