import { FlowerIcon } from './icons';

/** The home page's footer. */
export function Footer() {
  return (
    <footer class="menu-footer">
      <p class="footer-text footer-version">
        Version 1.0
        <span class="footer-icon">
          <FlowerIcon />
        </span>
      </p>
      <p class="footer-text">
        Made with <span aria-hidden="true">❤️</span> in Velmora
      </p>
    </footer>
  );
}
