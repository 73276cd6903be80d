import { ScreenPage, TopBar } from '../../frame/TopBar';

// The frame and top bar until the page itself is built.
export default function UnderwaterGamePage() {
  return (
    <ScreenPage>
      <TopBar backHref="/game/" backLabel="Games" title="Underwater Sea Animal Typing" />
      <div class="page-body" />
    </ScreenPage>
  );
}
