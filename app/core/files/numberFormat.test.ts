import { describe, expect, it } from 'vitest';
import { formatNumber } from './numberFormat';

describe('a number as its format shows it', () => {
  it.each([
    // value, format code, shown
    [3, 'General', '3'],
    [0.1 + 0.2, 'General', '0.3'],
    [123456789012, 'General', '1.23457E+11'],
    [-2.5, 'General', '-2.5'],
    [1, '0.0', '1.0'],
    [1234.5, '#,##0.00', '1,234.50'],
    [-1234.5, '#,##0.00', '-1,234.50'],
    [-5, '#,##0.00;(#,##0.00)', '(5.00)'],
    [0, '0.00;-0.00;"none"', 'none'],
    [0.75, '0%', '75%'],
    [0.1234, '0.00%', '12.34%'],
    [1234.5678, '0.00E+00', '1.23E+03'],
    [0.000123, '0.00E+00', '1.23E-04'],
    [12, '"No. "0', 'No. 12'],
    [1234567, '#,##0,"K"', '1,235K'],
    [1234.5, '[$€-407] #,##0.00', '€ 1,234.50'],
    [7, '[Red]0', '7'],
    [7, '@', '7'],
    [3.25, '# ?/?', '3.25'], // fractions are shown as General
    [45413, 'yyyy\\-mm\\-dd', '2024-05-01'],
    [45413, 'm/d/yyyy', '5/1/2024'],
    [45413, 'dddd d mmmm yyyy', 'Wednesday 1 May 2024'],
    [45413.5, 'm/d/yyyy h:mm', '5/1/2024 12:00'],
    [45413.75, 'h:mm AM/PM', '6:00 PM'],
    [1.5, '[h]:mm:ss', '36:00:00'],
    [59, 'yyyy-mm-dd', '1900-02-28'],
    [61, 'yyyy-mm-dd', '1900-03-01'],
  ])('%s in "%s" reads "%s"', (value, code, shown) => {
    expect(formatNumber(value, code)).toBe(shown);
  });

  it('counts days from 1904 in a workbook that says so', () => {
    expect(formatNumber(0, 'yyyy-mm-dd', true)).toBe('1904-01-01');
    expect(formatNumber(43951, 'yyyy-mm-dd', true)).toBe('2024-05-01');
  });
});
