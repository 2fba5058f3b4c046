#pragma once
// Office Open XML packages whose relationships name their parts by absolute paths
// (Target="/xl/worksheets/sheet1.xml", as openpyxl and so pandas write them): orcus 0.17
// follows only relative ones and finds empty sheets. The package is made again with every
// such target relative to its relationship file's folder.
#include <cstdint>
#include <string>
#include <string_view>

// Such packages (openpyxl's) hold their texts inline in the cells (t="inlineStr"), which orcus
// 0.17 drops: they are made shared strings, in a part added to the package.
#include <vector>

// The mended package (a ZIP archive of stored entries), or empty when no target needs mending
// or the bytes are no archive; orcus then reads the bytes as they are.
std::string MendAbsolutePartNames(std::string_view package);

// A relationship file's text with each Target="/a/b" that is not external made relative to
// folder (the folder the relationships describe: "" for _rels/.rels, "xl" for
// xl/_rels/workbook.xml.rels).
std::string RelativeTargets(std::string_view rels, std::string_view folder);

// A worksheet's text with every inline-string cell made a shared-string cell, its text (still
// escaped as XML) appended to strings.
std::string SharedInlineStrings(std::string_view sheet, std::vector<std::string>& strings);

// The largest size any part of a ZIP package says it unpacks to, in its central directory or
// its local header (orcus makes room for a part by what it says); 0 when the bytes are no
// archive.
uint64_t LargestDeclaredPart(std::string_view package);

// A flat OpenDocument spreadsheet (.fods) as the package orcus reads: its one XML document as
// the package's content.xml, which holds the same elements.
std::string PackageFlatOds(std::string_view flat);
