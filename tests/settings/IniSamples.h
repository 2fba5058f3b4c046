#pragma once
// A store file with the awkward spellings the INI format allows, and what each value reads
// as (what QSettings reads). Shared by the tests of both store readers.
#include <climits>
#include <string>

inline const std::string kSampleIni = "\xEF\xBB\xBF"
                                      "; a comment\n"
                                      "[S]\n"
                                      "plain=1\n"
                                      "inner=  a  b  \n"
                                      "quoted=\"  spaced  \"\n"
                                      "list=\"a, b\" , c\n"
                                      "list2=1,2\n"
                                      "comment=x;comment\n"
                                      "joined=\"q;x\" tail\n"
                                      "invalid=@Invalid()\n"
                                      "at=@@x\n"
                                      "string=@String(ab)\n"
                                      "bytes=@ByteArray(zz)\n"
                                      "rect=@Rect(1 2 3 4)\n"
                                      "atword=@foo\n"
                                      "hex=\\x41\\x42\n"
                                      "unknown=\\u0041\n"
                                      "quotes=\" x\" y \n"
                                      "euro=\\x20AC\n"
                                      "pair=\\xD83D\\xDE00\n"
                                      "wide=\\x1F600\n"
                                      "octal=\\101\\12345\n"
                                      "escspace=a\\x20\n"
                                      "dropped=a\\ \\ \n"
                                      "tab=a \\t \n"
                                      "lead=\" \"x\n"
                                      "cont=a\\\n"
                                      "swallowed=\\101\n"
                                      "back=\\\\My Documents\n"
                                      "umlaut=Umsätze €\n"
                                      "crlf=x\r\n"
                                      "  spaced key  =  v  \n"
                                      "%41%U00e4=k\n"
                                      "dup=first\n"
                                      "i1=480\n"
                                      "i2= -5 \n"
                                      "i3=+5\n"
                                      "i4=\" 12 \"\n"
                                      "i5=0x10\n"
                                      "i6=3000000000\n"
                                      "i7=\n"
                                      "i8=16777215\n"
                                      "[T]\n"
                                      "k=t\n"
                                      "[s]\n"
                                      "plain=lower\n"
                                      "[S]\n"
                                      "dup=second\n";

struct IniSample {
    const char* section;
    const char* name;
    const char* value;   // nullptr: reads as the default
};

inline const IniSample kSampleStrings[] = {
    {"S", "plain", "1"},
    {"S", "inner", "a  b"},   // outer spaces trimmed, inner kept
    {"S", "quoted", "  spaced  "},
    {"S", "list", nullptr},   // commas outside quotes make a list, not a text
    {"S", "list2", nullptr},
    {"S", "comment", "x"},
    {"S", "joined", "q;xtail"},
    {"S", "invalid", nullptr},
    {"S", "at", "@x"},
    {"S", "string", "ab"},
    {"S", "bytes", "zz"},
    {"S", "rect", nullptr},
    {"S", "atword", "@foo"},
    {"S", "hex", "AB"},
    {"S", "unknown", "0041"},   // an unknown escape drops the backslash and the letter
    {"S", "quotes", " xy "},
    {"S", "euro", "€"},
    {"S", "pair", "😀"},
    {"S", "wide", "\uF600"},   // an escape names one UTF-16 unit
    {"S", "octal", "A\u14E5"},
    {"S", "escspace", "a "},
    {"S", "dropped", "a"},
    {"S", "tab", "a \t"},
    {"S", "lead", " x"},
    {"S", "cont", "aswallowed=A"},   // a backslash at the end of a line joins the next
    {"S", "swallowed", nullptr},
    {"S", "back", "\\My Documents"},
    {"S", "umlaut", "Umsätze €"},
    {"S", "crlf", "x"},
    {"S", "spaced key", "v"},
    {"S", "Aä", "k"},
    {"S", "dup", "second"},   // a section given twice: the later value wins
    {"S", "i1", "480"},
    {"S", "i7", ""},
    {"T", "k", "t"},
    {"s", "plain", "lower"},   // names are case-sensitive
    {"S", "missing", nullptr},
};

struct IniIntSample {
    const char* section;
    const char* name;
    int value;   // 99 is the default
};

inline const IniIntSample kSampleInts[] = {
    {"S", "i1", 480},   {"S", "i2", -5},       {"S", "i3", 5},
    {"S", "i4", 12},    {"S", "i5", 99},   // no hex in the file
    {"S", "i6", 99},                       // beyond int: the default (QVariant alone would wrap it)
    {"S", "i7", 99},    {"S", "i8", 0xFFFFFF}, {"S", "plain", 1},
    {"S", "list2", 99}, {"S", "quoted", 99},   {"S", "missing", 99},
};
