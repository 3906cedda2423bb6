// The ES module factory that emscripten writes for the game's WebAssembly module.
interface NuberikaModule {
  _nb_start(dpi: number, arrangement: number): void;
  _nb_arrange(arrangement: number): void;
  _nb_pointer(action: number, xTwips: number, yTwips: number, button: number): void;
  _nb_key(kind: number, digit: number, shift: number, autoRepeat: number, focusCode: number, focusIndex: number): void;
  _nb_panel(which: number): void;
  _nb_click(code: number): void;
  _nb_tap(code: number, index: number): void;
  _nb_focus_after(code: number, index: number): number;
  _nb_focus_step(code: number, index: number, step: number): number;
  _nb_focus_in_grid(code: number, index: number): number;
  _nb_snapshot(): number;
  UTF8ToString(pointer: number): string;
}

interface NuberikaModuleObject {
  random(): number;
  beep(): void;
  close(): void;
  reseed?(): void;
}

declare module 'nuberika-module' {
  export default function createNuberika(module: NuberikaModuleObject): Promise<NuberikaModule>;
}
