// The licence and third-party notices the program carries, shown as a page with a way back:
// the text file itself opens with no menu and no Back.
import { pageTitle } from '../../routes';
import { useEffect, useState } from 'preact/hooks';
import { ScreenPage, TopBar } from '../../frame/TopBar';
import './notices.css';
import { pageHref } from '../../frame/platform';

const NOTICES_FILE = '/third-party-notices.txt';

type Notices =
  { readonly state: 'loading' } | { readonly state: 'shown'; readonly text: string } | { readonly state: 'failed' };

export default function NoticesPage() {
  const [notices, setNotices] = useState<Notices>({ state: 'loading' });
  useEffect(() => {
    let live = true;
    fetch(pageHref(NOTICES_FILE))
      .then((response) => (response.ok ? response.text() : Promise.reject(new Error(String(response.status)))))
      .then(
        (text) => live && setNotices({ state: 'shown', text }),
        () => live && setNotices({ state: 'failed' }),
      );
    return () => {
      live = false;
    };
  }, []);
  return (
    <ScreenPage>
      <TopBar backHref="/" backLabel="Home" title={pageTitle('/help/notices/')} />
      <div class="page-body notices-body">
        {notices.state === 'shown' ? (
          <pre class="notices-text" tabIndex={0} aria-label="Licences and notices">
            {notices.text}
          </pre>
        ) : (
          <p class="notices-status" role="status">
            {notices.state === 'loading' ? 'Loading the notices…' : 'The notices could not be read.'}
          </p>
        )}
      </div>
    </ScreenPage>
  );
}
