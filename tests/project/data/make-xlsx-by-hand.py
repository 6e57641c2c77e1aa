#!/usr/bin/env python3
"""Writes .xlsx fixtures part by part from the Office Open XML format, as two other writers lay
them out, so that the table reader is tested on workbooks LibreOffice does not make:

  *-excel.xlsx     as Excel saves: every text in the shared strings (a rich-text item of two runs
                   among them), number formats and cell formats in styles.xml, a formula cell
                   keeping its result, an error cell keeping its text, a theme and a second sheet;
  *-openpyxl.xlsx  as Python's openpyxl (and so pandas' to_excel) saves: every text an inline
                   string (<c t="inlineStr"><is><t>), rich text as inline runs, relationships
                   pointing from the package root ("/xl/worksheets/sheet1.xml"), no shared
                   strings part, values in place of formulas (openpyxl keeps no formula results).

vrste-rucno.ods holds what LibreOffice writes for cells a CSV does not make: true/false, a
currency, a comment on a cell, repeated and merged cells, blanks and a line break inside a text.
ponovljena.ods is an .ods of a few hundred bytes whose one cell is repeated over a whole sheet
(17 thousand million cells once unpacked).

tablica-* hold the table of workbooks/tablica.csv; vrste-* the cell kinds of
workbooks/vrste.csv as LibreOffice reads that file (a date, a percentage, a time, a formula
result, an error). The results are committed; run this again only to change them.
"""
import os
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "workbooks")
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'

# Cells: ("s", text), ("n", number), ("d", serial, format) for a number under a number format,
# ("f", formula, result), ("e", formula, error text), ("r", [(text, bold), ...]) for rich text,
# None for an empty cell.
FORMATS = ["mm/dd/yy", "0.00%", "hh:mm:ss\\ AM/PM"]

TABLICA = [
    [("s", "projekt"), ("s", "Stambena zgrada Trešnjevka")],
    [("s", "autor"), ("s", "Ivana Đurić")],
    [],
    [("s", h) for h in ["Oznaka", "Razređi", "Promjer", "Odstupanje", "Vijek 100", "Smanjenje",
                        "Prednapeto", "Temelj"]],
    [("r", [("Temeljna ", False), ("ploča", True)]), ("s", "XC2"), ("f", "8*2", 16), None, None,
     None, None, ("s", "tlo")],
    [("s", "Greda „G-1“"), ("s", "XC4, XF1"), ("n", 12), ("n", 10.5), ("s", "da")],
    [("s", "Stubište, krak 2"), ("s", "XD1"), ("s", "14"), ("n", 5), None, ("n", 1)],
    [],
    [("s", "Žardinijera"), ("s", "XC4+XF3"), ("n", 10), None, None, None, ("s", "ne")],
]

VRSTE = [
    [("s", "Datum"), ("d", 46373, 0)],
    [],
    [("s", h) for h in ["oznaka", "razredi", "promjer", "odstupanje", "udio", "vrijeme",
                        "provjera", "greska", "zbroj"]],
    [("r", [("Zid ", False), ("Ž-1", True)]), ("s", "XC3"), ("n", 16), ("n", 10),
     ("d", 0.05, 1), ("d", 0.3541666666666667, 2), ("f", "1*(1=1)", 1), ("e", "1/0", "#DIV/0!"),
     ("f", "8*2", 16)],
]

SECOND_SHEET = [[("s", "Bilješke"), ("s", "ovaj list se ne čita")]]


def column_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def number(value):
    return repr(value) if isinstance(value, float) else str(value)


def t(text):
    space = ' xml:space="preserve"' if text != text.strip() else ""
    return f"<t{space}>{escape(text)}</t>"


def write_zip(path, parts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts:
            info = zipfile.ZipInfo(name, date_time=(2026, 12, 17, 12, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, text.encode("utf-8"))


CORE = (DECL + '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/'
        'metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" '
        'xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/'
        'XMLSchema-instance"><dc:creator>Ivana Đurić</dc:creator><dcterms:created '
        'xsi:type="dcterms:W3CDTF">2026-12-17T12:00:00Z</dcterms:created></cp:coreProperties>')
THEME = (DECL + '<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
         'name="Office Theme"><a:themeElements><a:clrScheme name="Office"/><a:fontScheme '
         'name="Office"/><a:fmtScheme name="Office"/></a:themeElements></a:theme>')


def content_types(sheets, shared_strings):
    overrides = [("/xl/workbook.xml", "spreadsheetml.sheet.main"),
                 ("/xl/theme/theme1.xml", "theme"), ("/xl/styles.xml", "spreadsheetml.styles")]
    overrides += [(f"/xl/worksheets/sheet{i}.xml", "spreadsheetml.worksheet")
                  for i in range(1, sheets + 1)]
    if shared_strings:
        overrides.append(("/xl/sharedStrings.xml", "spreadsheetml.sharedStrings"))
    body = "".join(
        f'<Override PartName="{part}" ContentType="application/vnd.openxmlformats-'
        f'officedocument.{kind}+xml"/>' if kind != "theme" else
        f'<Override PartName="{part}" ContentType="application/vnd.openxmlformats-'
        f'officedocument.theme+xml"/>' for part, kind in overrides)
    return (DECL + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
            'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
            + body + '<Override PartName="/docProps/core.xml" ContentType="application/vnd.'
            'openxmlformats-package.core-properties+xml"/><Override PartName="/docProps/app.xml"'
            ' ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"'
            '/></Types>')


def package_rels():
    return (DECL + f'<Relationships xmlns="{PKG}"><Relationship Id="rId3" Type="{REL}/'
            'extended-properties" Target="docProps/app.xml"/><Relationship Id="rId2" '
            'Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/'
            f'core-properties" Target="docProps/core.xml"/><Relationship Id="rId1" Type="{REL}/'
            'officeDocument" Target="xl/workbook.xml"/></Relationships>')


def styles(number_formats_first_id, excel):
    formats = "".join(f'<numFmt numFmtId="{number_formats_first_id + i}" '
                      f'formatCode="{escape(code)}"/>' for i, code in enumerate(FORMATS))
    xfs = '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>' + "".join(
        f'<xf numFmtId="{number_formats_first_id + i}" fontId="0" fillId="0" borderId="0" '
        f'xfId="0" applyNumberFormat="1"/>' for i in range(len(FORMATS)))
    font = ('<font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/>'
            '<scheme val="minor"/></font>')
    extra = ('<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium2" '
             'defaultPivotStyle="PivotStyleLight16"/>' if excel else
             '<tableStyles count="0" defaultTableStyle="TableStyleMedium9" '
             'defaultPivotStyle="PivotStyleLight16"/>')
    return (DECL + f'<styleSheet xmlns="{MAIN}"><numFmts count="{len(FORMATS)}">{formats}'
            f'</numFmts><fonts count="1">{font}</fonts><fills count="2"><fill><patternFill '
            'patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>'
            '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border>'
            '</borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" '
            f'borderId="0"/></cellStyleXfs><cellXfs count="{len(FORMATS) + 1}">{xfs}</cellXfs>'
            '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/>'
            f'</cellStyles>{extra}</styleSheet>')


def rich_runs(runs):
    out = ""
    for text, bold in runs:
        props = ('<rPr><b/><sz val="11"/><color theme="1"/><rFont val="Calibri"/><family val="2"/>'
                 '<scheme val="minor"/></rPr>' if bold else "")
        out += f"<r>{props}{t(text)}</r>"
    return out


def sheet_xml(rows, cell, excel):
    body = ""
    width = max(len(row) for row in rows)
    for r, row in enumerate(rows, start=1):
        cells = "".join(cell(f"{column_name(c)}{r}", value)
                        for c, value in enumerate(row) if value is not None)
        if excel:
            body += f'<row r="{r}" spans="1:{width}" x14ac:dyDescent="0.25">{cells}</row>'
        elif cells:
            body += f'<row r="{r}">{cells}</row>'
    dimension = f"A1:{column_name(width - 1)}{len(rows)}"
    if excel:
        return (DECL + f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}" xmlns:mc="http://schemas.'
                'openxmlformats.org/markup-compatibility/2006" xmlns:x14ac="http://schemas.'
                'microsoft.com/office/spreadsheetml/2009/9/ac" mc:Ignorable="x14ac">'
                f'<dimension ref="{dimension}"/><sheetViews><sheetView tabSelected="1" '
                'workbookViewId="0"/></sheetViews><sheetFormatPr defaultRowHeight="15" '
                f'x14ac:dyDescent="0.25"/><sheetData>{body}</sheetData><pageMargins left="0.7" '
                'right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>')
    return (DECL + f'<worksheet xmlns="{MAIN}"><sheetPr><outlinePr summaryBelow="1" '
            f'summaryRight="1"/><pageSetUpPr/></sheetPr><dimension ref="{dimension}"/>'
            '<sheetViews><sheetView workbookViewId="0"><selection activeCell="A1" sqref="A1"/>'
            '</sheetView></sheetViews><sheetFormatPr baseColWidth="8" defaultRowHeight="15"/>'
            f'<sheetData>{body}</sheetData><pageMargins left="0.75" right="0.75" top="1" '
            'bottom="1" header="0.5" footer="0.5"/></worksheet>')


def excel_workbook(path, rows):
    strings = []

    def shared(item):
        if item not in strings:
            strings.append(item)
        return strings.index(item)

    def cell(ref, value):
        kind = value[0]
        if kind == "s":
            return f'<c r="{ref}" t="s"><v>{shared(t(value[1]))}</v></c>'
        if kind == "r":
            return f'<c r="{ref}" t="s"><v>{shared(rich_runs(value[1]))}</v></c>'
        if kind == "n":
            return f'<c r="{ref}"><v>{number(value[1])}</v></c>'
        if kind == "d":
            return f'<c r="{ref}" s="{value[2] + 1}"><v>{number(value[1])}</v></c>'
        if kind == "f":
            return f'<c r="{ref}"><f>{escape(value[1])}</f><v>{number(value[2])}</v></c>'
        return f'<c r="{ref}" t="e"><f>{escape(value[1])}</f><v>{escape(value[2])}</v></c>'

    sheets = [sheet_xml(rows, cell, True), sheet_xml(SECOND_SHEET, cell, True)]
    total = sum(1 for row in rows + SECOND_SHEET for v in row if v and v[0] in "sr")
    sst = (DECL + f'<sst xmlns="{MAIN}" count="{total}" uniqueCount="{len(strings)}">' +
           "".join(f"<si>{item}</si>" for item in strings) + "</sst>")
    workbook = (DECL + f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><fileVersion appName="xl" '
                'lastEdited="7" lowestEdited="7" rupBuild="27328"/><workbookPr '
                'defaultThemeVersion="166925"/><bookViews><workbookView xWindow="-120" '
                'yWindow="-120" windowWidth="29040" windowHeight="15840"/></bookViews><sheets>'
                '<sheet name="Elementi" sheetId="1" r:id="rId1"/><sheet name="Drugi" sheetId="2" '
                'r:id="rId2"/></sheets><calcPr calcId="191029"/></workbook>')
    rels = (DECL + f'<Relationships xmlns="{PKG}"><Relationship Id="rId3" Type="{REL}/theme" '
            f'Target="theme/theme1.xml"/><Relationship Id="rId2" Type="{REL}/worksheet" '
            f'Target="worksheets/sheet2.xml"/><Relationship Id="rId1" Type="{REL}/worksheet" '
            f'Target="worksheets/sheet1.xml"/><Relationship Id="rId5" Type="{REL}/sharedStrings"'
            f' Target="sharedStrings.xml"/><Relationship Id="rId4" Type="{REL}/styles" '
            'Target="styles.xml"/></Relationships>')
    app = (DECL + '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/'
           'extended-properties"><Application>Microsoft Excel</Application><AppVersion>16.0300'
           '</AppVersion></Properties>')
    write_zip(path, [
        ("[Content_Types].xml", content_types(2, True)), ("_rels/.rels", package_rels()),
        ("docProps/app.xml", app), ("docProps/core.xml", CORE), ("xl/workbook.xml", workbook),
        ("xl/_rels/workbook.xml.rels", rels), ("xl/worksheets/sheet1.xml", sheets[0]),
        ("xl/worksheets/sheet2.xml", sheets[1]), ("xl/theme/theme1.xml", THEME),
        ("xl/styles.xml", styles(164, True)), ("xl/sharedStrings.xml", sst)])


def openpyxl_workbook(path, rows):
    def cell(ref, value):
        kind = value[0]
        if kind == "s":
            return f'<c r="{ref}" t="inlineStr"><is>{t(value[1])}</is></c>'
        if kind == "r":
            return f'<c r="{ref}" t="inlineStr"><is>{rich_runs(value[1])}</is></c>'
        if kind == "n":
            return f'<c r="{ref}" t="n"><v>{number(value[1])}</v></c>'
        if kind == "d":
            return f'<c r="{ref}" s="{value[2] + 1}" t="n"><v>{number(value[1])}</v></c>'
        if kind == "f":  # the value pandas writes where the workbook had a formula
            return f'<c r="{ref}" t="n"><v>{number(value[2])}</v></c>'
        return f'<c r="{ref}" t="e"><v>{escape(value[2])}</v></c>'

    workbook = (DECL + f'<workbook xmlns="{MAIN}"><workbookPr/><workbookProtection/><bookViews>'
                '<workbookView visibility="visible" minimized="0" showHorizontalScroll="1" '
                'showVerticalScroll="1" showSheetTabs="1" tabRatio="600" firstSheet="0" '
                'activeTab="0" autoFilterDateGrouping="1"/></bookViews><sheets><sheet '
                f'xmlns:r="{REL}" name="Sheet1" sheetId="1" state="visible" r:id="rId1"/><sheet '
                f'xmlns:r="{REL}" name="Sheet2" sheetId="2" state="visible" r:id="rId2"/></sheets>'
                '<definedNames/><calcPr calcId="124519" fullCalcOnLoad="1"/></workbook>')
    rels = (DECL + f'<Relationships xmlns="{PKG}"><Relationship Type="{REL}/worksheet" '
            f'Target="/xl/worksheets/sheet1.xml" Id="rId1"/><Relationship Type="{REL}/worksheet"'
            f' Target="/xl/worksheets/sheet2.xml" Id="rId2"/><Relationship Type="{REL}/styles" '
            f'Target="styles.xml" Id="rId3"/><Relationship Type="{REL}/theme" '
            'Target="theme/theme1.xml" Id="rId4"/></Relationships>')
    app = (DECL + '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/'
           'extended-properties"><Application>Microsoft Excel</Application><AppVersion>3.1'
           '</AppVersion></Properties>')
    write_zip(path, [
        ("docProps/app.xml", app), ("docProps/core.xml", CORE),
        ("xl/theme/theme1.xml", THEME),
        ("xl/worksheets/sheet1.xml", sheet_xml(rows, cell, False)),
        ("xl/worksheets/sheet2.xml", sheet_xml(SECOND_SHEET, cell, False)),
        ("xl/styles.xml", styles(164, False)), ("xl/workbook.xml", workbook),
        ("xl/_rels/workbook.xml.rels", rels), ("_rels/.rels", package_rels()),
        ("[Content_Types].xml", content_types(2, False))])


ODS_HEAD = ('<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:'
            'office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:dc="http://purl.'
            'org/dc/elements/1.1/" xmlns:calcext="urn:org:documentfoundation:names:experimental:'
            'calc:xmlns:calcext:1.0" office:version="1.3"><office:body><office:spreadsheet>')


def write_ods(path, content):
    with zipfile.ZipFile(path, "w") as archive:
        info = zipfile.ZipInfo("mimetype", date_time=(2026, 12, 17, 12, 0, 0))
        archive.writestr(info, "application/vnd.oasis.opendocument.spreadsheet")
        info = zipfile.ZipInfo("content.xml", date_time=(2026, 12, 17, 12, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(info, content.encode("utf-8"))


def kinds_ods(path):
    def cell(attributes, text, extra=""):
        return (f'<table:table-cell {attributes}>{extra}<text:p>{text}</text:p>'
                '</table:table-cell>')

    rows = [
        cell('office:value-type="string" calcext:value-type="string"', "provjereno") +
        cell('office:value-type="boolean" office:boolean-value="true" '
             'calcext:value-type="boolean"', "TRUE") +
        cell('office:value-type="boolean" office:boolean-value="false" '
             'calcext:value-type="boolean"', "FALSE") +
        cell('office:value-type="currency" office:currency="EUR" office:value="1234.5" '
             'calcext:value-type="currency"', "1.234,50 €") +
        cell('office:value-type="float" office:value="16" calcext:value-type="float"', "16,00",
             '<office:annotation><dc:creator>Ivana</dc:creator><text:p>provjeriti</text:p>'
             '</office:annotation>'),
        '<table:table-cell table:number-columns-repeated="2" office:value-type="string" '
        'calcext:value-type="string"><text:p>XC2</text:p></table:table-cell>'
        '<table:table-cell table:number-columns-spanned="2" office:value-type="string" '
        'calcext:value-type="string"><text:p>spojeno</text:p></table:table-cell>'
        '<table:covered-table-cell/>' +
        cell('office:value-type="string" calcext:value-type="string"',
             'Zid<text:s text:c="2"/>Ž-1</text:p><text:p>drugi <text:span>red</text:span>'
             '<text:line-break/>kraj') +
        cell('table:formula="of:=[.A1]" office:value-type="string" office:string-value="XC3" '
             'calcext:value-type="string"', "XC3"),
    ]
    body = "".join(f"<table:table-row>{row}</table:table-row>" for row in rows)
    write_ods(path, DECL + ODS_HEAD + '<table:table table:name="List1"><table:table-column '
              f'table:number-columns-repeated="8"/>{body}<table:table-row table:number-rows-'
              'repeated="1048574"><table:table-cell table:number-columns-repeated="1024"/>'
              '</table:table-row></table:table><table:table table:name="List2"><table:table-row>'
              '<table:table-cell office:value-type="string"><text:p>drugi list</text:p>'
              '</table:table-cell></table:table-row></table:table></office:spreadsheet>'
              '</office:body></office:document-content>')


def repeated_ods(path):
    content = (DECL + '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:'
               'xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3">'
               '<office:body><office:spreadsheet><table:table table:name="List1"><table:table-row '
               'table:number-rows-repeated="1048576"><table:table-cell table:number-columns-'
               'repeated="16384" office:value-type="string"><text:p>oznaka</text:p>'
               '</table:table-cell></table:table-row></table:table></office:spreadsheet>'
               '</office:body></office:document-content>')
    write_ods(path, content)


repeated_ods(os.path.join(HERE, "ponovljena.ods"))
kinds_ods(os.path.join(HERE, "vrste-rucno.ods"))
for name, rows in (("tablica", TABLICA), ("vrste", VRSTE)):
    excel_workbook(os.path.join(HERE, f"{name}-excel.xlsx"), rows)
    openpyxl_workbook(os.path.join(HERE, f"{name}-openpyxl.xlsx"), rows)
