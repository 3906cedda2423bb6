// How a control's snapshot turns into CSS: the small rules the live board and the still
// board frozen into the page at build time (web/tools/shell.mjs) must draw alike.
import type { ControlShot, Kind } from './game.js';

// Points to CSS pixels, rounded as the desktop window rounds them (9 pt is 12 px).
export function pixelSize(points: number): number {
  return Math.round((points * 96) / 72);
}

// The panel's caption breaks lines with CR LF.
export function captionText(caption: string): string {
  return caption.replace(/\r\n/g, '\n');
}

// Filled with its back colour: a picture never is, its picture fills it.
export function painted(shot: Pick<ControlShot, 'transparent' | 'kind'>): boolean {
  return !shot.transparent && shot.kind !== 'picture';
}

// Drawn with the plain one-pixel border: frames and buttons draw their own edges.
export function bordered(shot: Pick<ControlShot, 'border' | 'kind'>): boolean {
  return shot.border && shot.kind !== 'frame' && shot.kind !== 'window' && shot.kind !== 'button';
}

// The snapshot lists controls from the topmost down: of ROWS controls, the one at ROW
// stacks at this z-index.
export function stacking(rows: number, row: number): number {
  return rows - row;
}

// The style sheet's classes for a kind of control, after the "control" every one has.
export function kindClasses(kind: Kind): string[] {
  switch (kind) {
    case 'frame':
      return ['frame'];
    case 'button':
      return ['command'];
    case 'nameTile':
    case 'slot':
      return ['text', 'tile'];
    case 'picture':
      return ['picture'];
    default:
      return ['text'];
  }
}

// A viewport taller than it is wide shows the board in its upright arrangement; the still
// board follows the same media query before any script runs.
export const UprightMedia = 'not all and (min-aspect-ratio: 1/1)';
