// Draws the game's snapshot as DOM elements: one element for every control, placed and
// painted from the snapshot, with the role and name assistive technology needs. After the
// first drawing only what changed is touched.
import type { ControlRef, ControlShot, Snapshot } from './game.js';
import { bordered, captionText, kindClasses, painted, pixelSize, stacking } from './look.js';

function keyOf(ref: ControlRef): string {
  return `${ref.name}:${ref.index}`;
}

// A slot says which slot it is, the name it holds and, once scored, right or wrong:
// 「3番の枠 レビ記、正解」, or 「3番の枠」 while it shows its number.
export function slotLabel(shot: ControlShot): string {
  const [where = '', ...verdict] = shot.accessibleDescription.split('、');
  const number = where.replace(/番の枠$/, '');
  const holds = shot.accessibleName !== number && shot.accessibleName !== '';
  return where + (holds ? ` ${shot.accessibleName}` : '') + verdict.map((v) => `、${v}`).join('');
}

interface View {
  shot: ControlShot | null;
  element: HTMLElement;
  text: HTMLElement; // where the caption goes
  mark: HTMLElement | null; // a scored slot's ○ or ×
  // From the snapshot's container to the element's DOM parent: the frame's own place, for
  // a control lifted out of its frame (which moves when the board is put together anew),
  // and a fixed offset.
  liftedFrom: string | null;
  offsetX: number;
  offsetY: number;
  left: number; // as last placed
  top: number;
}

export interface ControlTarget {
  code: number;
  index: number;
  kind: string;
}

// The control a DOM element stands for, if any.
export function targetOf(node: EventTarget | null): ControlTarget | null {
  const element = node instanceof Element ? node.closest<HTMLElement>('[data-code]') : null;
  if (!element) return null;
  return {
    code: Number(element.dataset.code),
    index: Number(element.dataset.index),
    kind: element.dataset.kind ?? '',
  };
}

export class Board {
  private readonly views = new Map<string, View>();
  private snapshot: Snapshot | null = null;
  private dialog: HTMLElement | null = null;

  constructor(private readonly root: HTMLElement) {}

  get current(): Snapshot | null {
    return this.snapshot;
  }

  elementOf(ref: ControlRef): HTMLElement | null {
    return this.views.get(keyOf(ref))?.element ?? null;
  }

  panel(): HTMLElement | null {
    return this.dialog;
  }

  draw(next: Snapshot): void {
    const fresh = this.views.size === 0 ? this.build(next) : null;
    const frames = new Map<string, ControlShot>();
    for (const shot of next.controls) if (shot.kind === 'frame') frames.set(shot.name, shot);
    for (const shot of next.controls) {
      const view = this.views.get(keyOf(shot));
      if (view) this.update(view, shot, view.liftedFrom ? frames.get(view.liftedFrom) : undefined);
    }
    if (fresh) this.root.replaceChildren(fresh);
    const before = this.snapshot;
    this.drawPicked(before?.picked ?? null, next.picked);
    const dragging = next.dragged ? next.pointerCursor : null;
    const wasDragging = before?.dragged ? before.pointerCursor : null;
    if (dragging !== wasDragging) {
      if (wasDragging) this.root.classList.remove(`dragging-${wasDragging}`);
      if (dragging) this.root.classList.add(`dragging-${dragging}`);
    }
    this.nameDialog();
    this.snapshot = next;
  }

  // The panel is named after the button that opens it: the version panel is the one that
  // shows the picture.
  private nameDialog(): void {
    if (!this.dialog) return;
    const shot = (key: string) => this.views.get(key)?.shot;
    const opener = shot('Image1:0')?.visible ? shot('Command7:0') : shot('Command6:0');
    const name = opener?.caption ?? '';
    if (this.dialog.getAttribute('aria-label') !== name) this.dialog.setAttribute('aria-label', name);
  }

  // Creates every element once, in an order that makes the focus order tiles, slots, then
  // the buttons from "次へ" to "O K"; the stacking order comes from z-index.
  private build(first: Snapshot): DocumentFragment {
    const rows = first.controls;
    // Built away from the page, then put in place at once: the page arrives with a still
    // picture of the board, which the live one replaces.
    const live = document.createDocumentFragment();
    const rank = new Map<string, number>(rows.map((shot, row) => [keyOf(shot), row]));
    const find = (name: string, index = 0) => rows.find((c) => c.name === name && c.index === index);
    const frame2 = find('Frame2');
    const label7 = find('Label7');
    if (!frame2 || !label7) throw new Error('the snapshot lacks the right frame or the panel');

    const make = (shot: ControlShot, parent: Node, liftedFrom: string | null = null, offsetX = 0,
      offsetY = 0, zIndex?: number) => {
      const view = this.create(shot, liftedFrom, offsetX, offsetY);
      const row = rank.get(keyOf(shot)) ?? 0;
      view.element.style.zIndex = String(zIndex ?? stacking(rows.length, row));
      parent.appendChild(view.element);
      this.views.set(keyOf(shot), view);
      return view;
    };

    this.views.set('Form:0', {
      shot: null, element: this.root, text: this.root, mark: null, liftedFrom: null, offsetX: 0,
      offsetY: 0, left: 0, top: 0,
    });
    const containers = new Map<string, HTMLElement>();
    for (const frameName of ['Frame1', 'Frame2']) {
      const shot = find(frameName);
      if (!shot) continue;
      const frame = make(shot, live).element;
      containers.set(frameName, frame);
      const inside = rows.filter((c) => c.container === frameName && c.kind !== 'button' &&
        c.name !== 'Label7' && c.name !== 'Image1');
      // Plain code-unit order: a locale-aware comparison would load a collator first.
      inside.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : a.index - b.index));
      for (const shot of inside) make(shot, frame);
    }
    // Controls of the right frame that lie above everything else in it: lifted out of the
    // frame element (they fit inside it, so nothing needs clipping), just above the frame.
    const frame2Z = stacking(rows.length, rank.get('Frame2:0') ?? 0);
    const lifted = (shot: ControlShot) => frame2Z + 1 + stacking(rows.length, rank.get(keyOf(shot)) ?? 0);
    const buttons = rows.filter((c) => c.kind === 'button')
      .sort((a, b) => a.code - b.code);
    for (const shot of buttons) {
      if (shot.container === 'Form') make(shot, live);
      else if (shot.name !== 'Command8') make(shot, live, 'Frame2', 0, 0, lifted(shot));
    }
    // The panel is a dialog holding its picture and "O K".
    const panel = make(label7, live, 'Frame2', 0, 0, lifted(label7));
    this.dialog = panel.element;
    // Placed from the dialog's padding edge, inside its one-pixel border.
    const edge = label7.border ? 1 : 0;
    for (const name of ['Image1', 'Command8']) {
      const shot = find(name);
      if (shot) make(shot, panel.element, null, -label7.x - edge, -label7.y - edge);
    }
    return live;
  }

  private create(shot: ControlShot, liftedFrom: string | null, offsetX: number, offsetY: number): View {
    let element: HTMLElement;
    let text: HTMLElement;
    let mark: HTMLElement | null = null;
    switch (shot.kind) {
      case 'frame':
        element = document.createElement('div');
        element.setAttribute('role', 'group');
        text = element;
        break;
      case 'nameTile':
      case 'slot': {
        const button = document.createElement('button');
        button.type = 'button';
        button.setAttribute('aria-pressed', 'false');
        element = button;
        text = document.createElement('span');
        element.appendChild(text);
        if (shot.kind === 'slot') {
          mark = document.createElement('span');
          mark.className = 'verdict-mark';
          mark.setAttribute('aria-hidden', 'true');
          element.appendChild(mark);
        }
        break;
      }
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        element = button;
        text = element;
        break;
      }
      case 'picture': {
        element = document.createElement('div');
        const image = document.createElement('img');
        image.src = 'images/panel_picture@2x.png';
        image.draggable = false;
        // The picture's 35 pixels at 120 dpi, centred in its border as the desktop does.
        const side = 28;
        const innerRight = shot.width - 2;
        const at = Math.floor((1 + innerRight) / 2) - Math.floor((side - 1) / 2);
        image.width = side;
        image.height = side;
        image.style.left = `${at - 1}px`;
        image.style.top = `${at - 1}px`;
        element.appendChild(image);
        text = element;
        break;
      }
      default:
        element = document.createElement('div');
        text = element;
        if (shot.name === 'Label7') {
          // Modal for the keyboard: the page keeps the focus inside while it is open.
          element.setAttribute('role', 'dialog');
          element.setAttribute('aria-modal', 'true');
          element.tabIndex = -1;
          text = document.createElement('div');
          text.className = 'control text top-left panel-text';
          text.id = 'panel-text';
          element.setAttribute('aria-describedby', text.id);
          element.appendChild(text);
        } else if (shot.name === 'Label5') {
          // The score line: announced whenever it changes, a stage scored above all.
          element.setAttribute('role', 'status');
          element.setAttribute('aria-live', 'polite');
        }
    }
    const tile = shot.kind === 'nameTile' || shot.kind === 'slot';
    element.className =
      ['control', ...kindClasses(shot.kind), ...(tile ? [shot.kind] : []), `control-${shot.name}`].join(' ');
    if (tile || shot.kind === 'button') {
      element.dataset.code = String(shot.code);
      element.dataset.index = String(shot.index);
      element.dataset.kind = shot.kind;
    }
    return { shot: null, element, text, mark, liftedFrom, offsetX, offsetY, left: NaN, top: NaN };
  }

  private update(view: View, next: ControlShot, container?: ControlShot): void {
    const before = view.shot;
    const changed = <K extends keyof ControlShot>(key: K) => !before || before[key] !== next[key];
    const { element } = view;
    const style = element.style;

    if (next.kind !== 'window') {
      const left = next.x + view.offsetX + (container?.x ?? 0);
      const top = next.y + view.offsetY + (container?.y ?? 0);
      if (left !== view.left || top !== view.top) {
        style.left = `${left}px`;
        style.top = `${top}px`;
        view.left = left;
        view.top = top;
      }
    }
    if (changed('width') || changed('height')) {
      style.width = `${next.width}px`;
      style.height = `${next.height}px`;
    }
    if (changed('visible') && next.kind !== 'window' && next.kind !== 'frame') element.hidden = !next.visible;
    if (changed('backColor') || changed('transparent')) {
      style.backgroundColor = painted(next) ? next.backColor : 'transparent';
    }
    if (changed('foreColor')) view.text.style.color = next.foreColor;
    if (changed('fontSize') && next.fontSize > 0) {
      const px = pixelSize(next.fontSize);
      view.text.style.fontSize = `${px}px`;
      view.text.style.lineHeight = `${px}px`;
    }
    if (changed('bold')) view.text.classList.toggle('bold', next.bold);
    if (changed('border')) element.classList.toggle('bordered', bordered(next));
    if (changed('alignment') && next.name !== 'Label7') {
      view.text.classList.toggle('top-left', next.alignment === 'topLeft');
    }
    if (changed('caption') && next.kind !== 'picture' && next.kind !== 'frame' && next.kind !== 'window') {
      view.text.textContent = captionText(next.caption);
    }
    if (changed('cursor')) {
      if (before) element.classList.remove(`cursor-${before.cursor}`);
      element.classList.add(`cursor-${next.cursor}`);
    }
    if (changed('pressed')) element.classList.toggle('pressed', next.pressed);
    this.updateAccess(view, next, changed);
  }

  private updateAccess(view: View, next: ControlShot, changed: (key: keyof ControlShot) => boolean): void {
    const { element } = view;
    switch (next.kind) {
      case 'frame':
        if (changed('accessibleName')) element.setAttribute('aria-label', next.accessibleName);
        break;
      case 'nameTile':
        if (changed('accessibleName')) element.setAttribute('aria-label', next.accessibleName);
        break;
      case 'slot':
        if (changed('accessibleName') || changed('accessibleDescription')) {
          element.setAttribute('aria-label', slotLabel(next));
        }
        if (changed('verdict')) {
          if (next.verdict) element.dataset.verdict = next.verdict;
          else delete element.dataset.verdict;
          if (view.mark) view.mark.textContent = next.verdict === 'right' ? '○' : next.verdict === 'wrong' ? '×' : '';
        }
        break;
      case 'button':
        if (changed('enabled') || changed('visible')) {
          // Still a target for the pointer, which the game hands the press and release:
          // a disabled button swallows them, as on the desktop.
          element.setAttribute('aria-disabled', next.enabled ? 'false' : 'true');
          element.tabIndex = next.enabled && next.visible ? 0 : -1;
        }
        if (changed('accessibleName') && next.accessibleName !== next.caption) {
          element.setAttribute('aria-label', next.accessibleName);
        }
        break;
      case 'picture':
        if (changed('accessibleName')) {
          const image = element.querySelector('img');
          if (image) image.alt = next.accessibleName;
        }
        break;
      default:
        break;
    }
    view.shot = next;
  }

  // Each grid of tiles is one tab stop: the tile `stop` of the array takes the Tab key's
  // focus, arrow keys lead to the others.
  rove(name: string, stop: number | null): void {
    for (let index = 0; index < 10; index += 1) {
      const element = this.views.get(`${name}:${index}`)?.element;
      if (!element) continue;
      const tabIndex = index === stop ? 0 : -1;
      if (element.tabIndex !== tabIndex) element.tabIndex = tabIndex;
    }
  }

  private drawPicked(before: ControlRef | null, next: ControlRef | null): void {
    if (before && next && keyOf(before) === keyOf(next)) return;
    if (before) {
      const element = this.elementOf(before);
      element?.classList.remove('picked');
      element?.setAttribute('aria-pressed', 'false');
    }
    if (next) {
      const element = this.elementOf(next);
      element?.classList.add('picked');
      element?.setAttribute('aria-pressed', 'true');
    }
  }
}
