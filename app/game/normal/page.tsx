import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function NormalGamePage() {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Normal Typing Game" />
      <div class="page-body" />
    </ScreenPage>
  );
}
