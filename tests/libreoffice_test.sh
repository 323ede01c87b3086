#!/usr/bin/env bash
# The example question file saved by LibreOffice Calc as a teacher saves it:
# as its own workbook (.ods), as an Excel workbook (.xlsx) and in each text
# format the README names. Every file it writes is checked by
# qxnurvo-fragen --check: it must be read as what it is (the encoding and
# separator of a text) and be all fine; and each workbook is played to the
# win screen by the game tests (QX_TESTS, the tests named *workbook). 77:
# LibreOffice cannot start here.
#
#   libreoffice_test.sh QXNURVO_FRAGEN EXAMPLE.csv WORK_DIR QX_TESTS
set -u
fragen=$1 example=$2 work=$3 tests=$4
[ -x /usr/bin/soffice ] || { echo "LibreOffice (soffice) is not installed"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
# A profile of its own, so that no setting of the person running the tests
# (and no LibreOffice already open) comes into it; and a UTF-8 locale, as
# a desktop has.
soffice() {
    LANG=C.UTF-8 LC_ALL=C.UTF-8 timeout 180 /usr/bin/soffice "-env:UserInstallation=file://$work/profile" --headless "$@" >>"$work/soffice.log" 2>&1
}

# The teacher's spreadsheet: the example opened as LibreOffice opens a
# semicolon CSV in UTF-8, and saved as a Calc document.
if ! soffice --infilter="CSV:59,34,76,1" --convert-to ods --outdir "$work/ods" "$example" ||
        [ ! -s "$work/ods/beispiel.ods" ]; then
    cat "$work/soffice.log"
    echo "LibreOffice could not start here"
    exit 77
fi

failed=0
# Name, LibreOffice's export filter, what the check must say it read (a
# regular expression).
check() {
    local name=$1 filter=$2 read=$3 out
    soffice --convert-to "$filter" --outdir "$work/$name" "$work/ods/beispiel.ods"
    local file
    file=$(ls "$work/$name"/* 2>/dev/null | head -1)
    if [ -z "$file" ]; then
        echo "FAIL $name: LibreOffice wrote nothing"
        failed=1
        return
    fi
    out=$("$fragen" --check "$file" 2>&1)
    local status=$?
    echo "--- $name ($filter): qxnurvo-fragen --check $(basename "$file") -> $status"
    echo "$out"
    if [ $status -ne 0 ] || ! [[ "$(head -1 <<<"$out")" =~ ^$read$ ]] ||
            [ "$(tail -1 <<<"$out")" != "15 Fragen in 15 Stufen, alles in Ordnung" ]; then
        echo "FAIL $name"
        failed=1
    fi
}
# The default export takes the system's 8-bit encoding, whatever the locale.
check default-csv "csv" "Gelesen als (UTF-8|Windows-1252), die Spalten durch »,« getrennt"
check semicolon-windows-1252 "csv:Text - txt - csv (StarCalc):59,34,1" \
    "Gelesen als Windows-1252, die Spalten durch »;« getrennt"
check unicode-text "csv:Text - txt - csv (StarCalc):9,34,65535" \
    "Gelesen als UTF-16 LE, die Spalten durch Tabulatoren getrennt"
check tab-utf-8 "csv:Text - txt - csv (StarCalc):9,34,76" \
    "Gelesen als UTF-8, die Spalten durch Tabulatoren getrennt"
check calc "ods" "Gelesen als Arbeitsmappe \(ODS\), ihre erste Tabelle"
check xlsx "xlsx:Calc MS Excel 2007 XML" "Gelesen als Arbeitsmappe \(XLSX\), ihre erste Tabelle"

# The workbooks played from the first question to the win screen.
for book in "$work/calc/beispiel.ods" "$work/xlsx/beispiel.xlsx"; do
    [ -f "$book" ] || continue
    if ! played=$(QX_WORKBOOK=$book "$tests" --gtest_filter='*OwnFileGame.*/workbook' 2>&1) ||
            ! grep -q '^\[  PASSED  \] 2 tests' <<<"$played"; then
        echo "$played"
        echo "FAIL $(basename "$book") was not played to the win screen"
        failed=1
    else
        echo "--- $(basename "$book"): played to the win screen"
    fi
done
exit $failed
