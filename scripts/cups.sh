#!/usr/bin/env bash
# Starts a CUPS server with a cups-pdf queue named PDF as the default printer.
# Printed jobs arrive as PDF files in $HOME/PDF/, named after the job title.
# Idempotent; needs root (as CI and the development machines run).
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "cups.sh: needs root to start cupsd; printing tests will be skipped" >&2
  exit 0
fi

if ! pgrep -x cupsd >/dev/null 2>&1; then
  mkdir -p /run/cups
  cupsd
fi

for _ in $(seq 1 50); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.2
done

# cups-pdf writes as the job's user; keep its output where the tests look.
if [ -f /etc/cups/cups-pdf.conf ]; then
  sed -i -e 's|^#\?Out .*|Out ${HOME}/PDF|' -e 's|^#\?AnonDirName .*|AnonDirName /var/spool/cups-pdf/ANONYMOUS|' /etc/cups/cups-pdf.conf
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
  lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
fi
lpadmin -p PDF -o TitlePref=1 >/dev/null 2>&1 || true
# Keep the text of printed PDFs readable (pdftotext): the default PostScript
# renderer turns embedded TrueType fonts into Type 3 glyphs without Unicode.
lpadmin -p PDF -o pdftops-renderer-default=pdftocairo >/dev/null 2>&1 || true
cupsenable PDF >/dev/null 2>&1 || true
cupsaccept PDF >/dev/null 2>&1 || true
lpoptions -d PDF >/dev/null
