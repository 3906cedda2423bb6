// Serves the built site for the whole run; the tests find it at $NUBERIKA_URL.
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { serve } from '../../web/tools/serve.mjs';

export default async function globalSetup(): Promise<() => Promise<void>> {
  const site = process.env.NUBERIKA_SITE;
  if (!site || !existsSync(resolve(site, 'index.html'))) {
    throw new Error('NUBERIKA_SITE must name a site built by web/build.sh');
  }
  const { server, url } = await serve(site, 0);
  process.env.NUBERIKA_URL = url;
  return () => new Promise<void>((done) => server.close(() => done()));
}
