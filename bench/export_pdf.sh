#!/usr/bin/env bash
# The PDF variant of export_docx.sh: the window's PDF export, unprepared, prepared and warm,
# against soffice --convert-to pdf.
# Usage: bench/export_pdf.sh [ROUNDS]   (after tools/build)
exec "$(dirname "$0")/export_docx.sh" "${1:-5}" pdf
