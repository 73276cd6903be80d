#!/usr/bin/env bash
# Makes the office files that the readers' tests and the end-to-end tests read, from the flat
# sources beside this script (words.fods, reader.fodt), with Debian's LibreOffice:
#   apt-get install libreoffice-calc libreoffice-writer python3-uno
# Run once by hand; what it makes is committed, and no test runs it or needs the office suite.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
office() { soffice -env:UserInstallation="file://$profile" --headless "$@" >/dev/null; }
cd "$here"

office --convert-to ods words.fods
office --convert-to 'xlsx:Calc MS Excel 2007 XML' words.fods
office --convert-to 'xls:MS Excel 97' words.fods
office --convert-to odt reader.fodt
office --convert-to 'docx:MS Word 2007 XML' reader.fodt
office --convert-to 'doc:MS Word 97' reader.fodt
# The same list under a password to open it (the password is "velmora").
/usr/bin/python3 save-locked.py "$profile" words.fods words-locked.ods calc8
ls -l words.ods words.xlsx words.xls reader.odt reader.docx reader.doc words-locked.ods
