import './not-found.css';

/** Shown at /404 and for paths the pages never link to; its colours follow the system, not the theme. */
export default function NotFoundPage() {
  return (
    <div class="not-found-page">
      <div>
        <h1 class="not-found-code">404</h1>
        <div class="not-found-text">
          <h2 class="not-found-message">This page could not be found.</h2>
        </div>
      </div>
    </div>
  );
}
