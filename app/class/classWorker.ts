// The class page's reader in a worker of its own: reading 60 MB of a class's files never holds
// the page still.
import { createClassReader, type ToReader } from './classReader';

const handle = createClassReader();

self.onmessage = (event: MessageEvent<ToReader>) => {
  const reply = handle(event.data);
  if (reply) self.postMessage(reply);
};
