// The start-over beep: a short soft tone. Browsers keep audio silent until the player
// has touched the page, so the audio context is made, or woken, on the first gesture.
let context: AudioContext | null = null;

function audio(): AudioContext | null {
  if (!context && typeof AudioContext === 'function') {
    try {
      context = new AudioContext();
    } catch {
      context = null;
    }
  }
  return context;
}

export function unlockSound(): void {
  const ctx = audio();
  if (ctx && ctx.state === 'suspended') void ctx.resume().catch(() => undefined);
}

export function beep(): void {
  const ctx = audio();
  if (!ctx) return;
  const start = ctx.currentTime + 0.01;
  const tone = ctx.createOscillator();
  const level = ctx.createGain();
  tone.type = 'sine';
  tone.frequency.value = 880;
  // A soft attack and release, so the tone does not click.
  level.gain.setValueAtTime(0, start);
  level.gain.linearRampToValueAtTime(0.2, start + 0.01);
  level.gain.setValueAtTime(0.2, start + 0.12);
  level.gain.linearRampToValueAtTime(0, start + 0.15);
  tone.connect(level).connect(ctx.destination);
  tone.start(start);
  tone.stop(start + 0.16);
}
