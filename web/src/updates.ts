// The page's side of its service worker: registers it once the page has loaded, asks for
// a new release whenever the page comes back into view, and when one is waiting offers a
// reload, in the page's margin below or beside the board (where the page has neither, the
// board makes room below for it while it shows: it never covers the board). The new
// release takes over only when the player agrees (or at the next load with no page of the
// old one open), so a page never runs on two.

const Offer = '新しい版があります。';
const Reload = '再読み込み';
const Later = 'あとで';
const OthersOpen = 'ほかのタブやウィンドウのヌベリカを閉じてから、もう一度押してください。';

// The narrowest side margin the offer stands in, its words one above the other.
const NarrowestSide = 120;
const Gap = 8;

// The band the offer needs below the board, where the page shows it and has no side margin
// for it: the page keeps that band free of the board.
export function offerBand(boardRight: number, boardBottom: number): number {
  const element = document.getElementById('update');
  if (!element || element.hidden) return 0;
  if (window.innerWidth - boardRight >= NarrowestSide) return 0;
  const beside = element.classList.contains('beside');
  element.classList.remove('beside');
  const band = element.offsetHeight + 2 * Gap;
  element.classList.toggle('beside', beside);
  return window.innerHeight - boardBottom >= band ? 0 : band;
}

class UpdatePrompt {
  private element: HTMLElement | null = null;
  private message: HTMLElement | null = null;
  private returnFocus: HTMLElement | null = null;
  private agreed = false;

  constructor(
    private readonly registration: ServiceWorkerRegistration,
    private readonly layout: () => void,
  ) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (this.agreed) window.location.reload();
    });
    navigator.serviceWorker.addEventListener('message', (event: MessageEvent<unknown>) => {
      const data = event.data as { type?: unknown } | null;
      if (data?.type === 'others-open') {
        this.agreed = false;
        this.say(OthersOpen);
      }
    });
  }

  show(): void {
    if (!this.element) this.build();
    this.element!.hidden = false;
    this.layout();
    this.place();
    this.say(Offer);
  }

  private place(): void {
    const element = this.element;
    const board = document.getElementById('board');
    if (!element || element.hidden || !board) return;
    element.classList.remove('beside');
    element.style.width = '';
    const box = board.getBoundingClientRect();
    if (window.innerHeight - box.bottom >= element.offsetHeight + 2 * Gap) return;
    const side = window.innerWidth - box.right;
    if (side < NarrowestSide) return;
    element.classList.add('beside');
    element.style.width = `${side - 2 * Gap}px`;
  }

  private build(): void {
    const element = document.createElement('section');
    element.id = 'update';
    element.setAttribute('aria-label', '更新');
    const message = document.createElement('p');
    message.setAttribute('role', 'status');
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.textContent = Reload;
    reload.addEventListener('click', () => this.reload());
    const later = document.createElement('button');
    later.type = 'button';
    later.textContent = Later;
    later.addEventListener('click', () => this.hide());
    element.addEventListener('focusin', (event) => {
      const from = event.relatedTarget;
      if (from instanceof HTMLElement && !element.contains(from)) this.returnFocus = from;
    });
    element.append(message, reload, later);
    document.body.append(element);
    window.addEventListener('resize', () => this.place());
    this.element = element;
    this.message = message;
  }

  // Written a moment after the live region is in the page, so that it is announced.
  private say(text: string): void {
    const message = this.message!;
    message.textContent = '';
    window.setTimeout(() => {
      message.textContent = text;
    }, 50);
  }

  private reload(): void {
    const waiting = this.registration.waiting;
    if (!waiting) {
      window.location.reload();
      return;
    }
    this.agreed = true;
    waiting.postMessage({ type: 'take-over' });
  }

  private hide(): void {
    const element = this.element!;
    const hadFocus = element.contains(document.activeElement);
    element.hidden = true;
    this.layout();
    if (hadFocus && this.returnFocus?.isConnected) this.returnFocus.focus({ preventScroll: true });
  }
}

async function watch(layout: () => void): Promise<void> {
  const container = navigator.serviceWorker;
  let registration: ServiceWorkerRegistration;
  try {
    registration = await container.register('sw.js');
  } catch {
    return;
  }
  const prompt = new UpdatePrompt(registration, layout);
  // A page no worker controls came from the network as it stands: nothing to reload into.
  const offer = () => {
    if (container.controller) prompt.show();
  };
  // The browser may have found a release before this page registered: waiting, or still
  // installing.
  const follow = (worker: ServiceWorker | null) => {
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed') offer();
    });
  };
  if (registration.waiting) offer();
  follow(registration.installing);
  registration.addEventListener('updatefound', () => follow(registration.installing));
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration.update().catch(() => undefined);
  });

  // What this page fetched before any worker kept it (the font, where the browser has no
  // Japanese face of its own, on a first visit) is kept too, for playing offline.
  await document.fonts.ready;
  const ready = await container.ready;
  const used = performance.getEntriesByType('resource').map((entry) => entry.name);
  ready.active?.postMessage({ type: 'keep', urls: used });
}

// `layout` lays the page out again when the offer comes or goes.
export function keepUpToDate(layout: () => void): void {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  if (document.readyState === 'complete') void watch(layout);
  else window.addEventListener('load', () => void watch(layout), { once: true });
}
