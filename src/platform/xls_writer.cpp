#include "platform/xls_writer.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/runtime_error.h"

namespace xls {
namespace {

// BIFF8 record numbers.
enum : uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kInterfaceHdr = 0x00E1,
  kMms = 0x00C1,
  kInterfaceEnd = 0x00E2,
  kCodepage = 0x0042,
  kDsf = 0x0161,
  kTabId = 0x013D,
  kFnGroupCount = 0x009C,
  kWindowProtect = 0x0019,
  kProtect = 0x0012,
  kPassword = 0x0013,
  kProt4Rev = 0x01AF,
  kProt4RevPass = 0x01BC,
  kBackup = 0x0040,
  kHideObj = 0x008D,
  kWindow1 = 0x003D,
  kDateMode = 0x0022,
  kPrecision = 0x000E,
  kRefreshAll = 0x01B7,
  kBookBool = 0x00DA,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kUsesElfs = 0x0160,
  kBoundSheet = 0x0085,
  kCountry = 0x008C,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kDefColWidth = 0x0055,
  kColInfo = 0x007D,
  kDimensions = 0x0200,
  kRow = 0x0208,
  kLabelSst = 0x00FD,
  kWindow2 = 0x023E,
};

// The most data one record may carry; longer data goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
// The longest text a cell can hold.
constexpr int kMaxCellChars = 32767;
// Rows go in blocks of 32, as Excel writes them: the ROW records of a block, then its cells.
constexpr int kRowBlock = 32;
// XFs 0-14 are the built-in styles, 15 the default cell format, 16-20 the bold and aligned ones.
constexpr int kStyleXfs = 15;
constexpr uint16_t kDefaultXf = 15;

bool FitsLatin1(const QChar* s, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    if (s[i].unicode() > 0xFF) return false;
  }
  return true;
}

// Little-endian writes into memory that is already there: the final file, sized in advance.
class Cursor {
 public:
  explicit Cursor(char* at) : p_(at) {}
  char* at() const { return p_; }
  void U8(uint8_t v) { *p_++ = char(v); }
  void U16(uint16_t v) {
    qToLittleEndian(v, p_);
    p_ += 2;
  }
  void U32(uint32_t v) {
    qToLittleEndian(v, p_);
    p_ += 4;
  }
  void Header(uint16_t id, uint16_t size) {
    U16(id);
    U16(size);
  }

 private:
  char* p_;
};

// Little-endian writes that grow a byte array, for the workbook globals, whose size only shows
// once the strings are laid out.
class Buffer {
 public:
  qsizetype size() const { return bytes_.size(); }
  const QByteArray& bytes() const { return bytes_; }

  void U8(uint8_t v) { bytes_.append(char(v)); }
  void U16(uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    bytes_.append(b, 2);
  }
  void U32(uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes_.append(b, 4);
  }

  // Characters as one byte each (all below U+0100) or as UTF-16LE.
  void Chars(const QChar* s, qsizetype n, bool narrow) {
    if (narrow) {
      const qsizetype at = size();
      bytes_.resize(at + n);
      char* out = bytes_.data() + at;
      for (qsizetype i = 0; i < n; ++i) out[i] = char(s[i].unicode());
    } else {
      const qsizetype at = size();
      bytes_.resize(at + 2 * n);
      qToLittleEndian<uint16_t>(s, n, bytes_.data() + at);
    }
  }

  void Begin(uint16_t id) {
    U16(id);
    sizeAt_ = size();
    U16(0);
  }
  void End() { qToLittleEndian(uint16_t(DataInRecord()), bytes_.data() + sizeAt_); }
  qsizetype DataInRecord() const { return size() - sizeAt_ - 2; }
  qsizetype RecordStart() const { return sizeAt_ - 2; }

  // A string of at most 255 characters with a one-byte length, for font and sheet names.
  void ShortString(const QString& s) {
    const bool narrow = FitsLatin1(s.constData(), s.size());
    U8(uint8_t(s.size()));
    U8(narrow ? 0 : 1);
    Chars(s.constData(), s.size(), narrow);
  }

 private:
  QByteArray bytes_;
  qsizetype sizeAt_ = 0;
};

// The shared string table: every distinct cell text once, in the order of first use.
struct SharedStrings {
  QHash<QString, uint32_t> index;
  std::vector<QString> strings;
  uint32_t uses = 0;

  uint32_t Add(const QString& s) {
    ++uses;
    const auto found = index.constFind(s);
    if (found != index.constEnd()) return found.value();
    const auto number = uint32_t(strings.size());
    index.insert(s, number);
    strings.push_back(s);
    return number;
  }
};

// Which cells of a row hold text.
struct RowSpan {
  uint16_t first = 0;
  uint16_t end = 0;  // one past the last
  bool hidden = false;
  bool HasCells() const { return end > first; }
  bool NeedsRecord() const { return HasCells() || hidden; }
};

struct ColumnInfo {
  uint16_t col;
  uint16_t width;  // 1/256 of a character
  bool hidden;
};

// What the table holds, read before any byte is laid out.
struct Scan {
  SharedStrings sst;
  std::vector<RowSpan> rows;
  std::vector<uint32_t> cellStrings;  // the string number of each text cell, row by row
  std::vector<ColumnInfo> columns;    // those not at the default
  int cols = 0;
};

[[noreturn]] void Refuse(const QString& why) {
  throw RunTimeError(errnum::kOverflow, why + QStringLiteral("Excel 形式では保存できません。"));
}

uint16_t WidthUnits(int twips) {
  // A character of the default font is about 7 pixels of 15 twips.
  const long units = long(twips) * 256 / 105;
  return uint16_t(std::clamp(units, 0L, 255L * 256));
}

Scan ScanSheet(const SheetSource& sheet) {
  const int rows = sheet.Rows();
  const int cols = sheet.Cols();
  if (rows > kMaxRows) Refuse(QStringLiteral("行数が %1 行を超えるため、").arg(kMaxRows));
  if (cols > kMaxCols) Refuse(QStringLiteral("列数が %1 列を超えるため、").arg(kMaxCols));
  Scan scan;
  scan.cols = std::max(cols, 0);
  scan.rows.resize(size_t(std::max(rows, 0)));
  for (int c = 0; c < cols; ++c) {
    const int twips = sheet.ColWidthTwips(c);
    const bool hidden = sheet.ColHidden(c);
    if (twips >= 0 || hidden) {
      scan.columns.push_back(
          {uint16_t(c), twips >= 0 ? WidthUnits(twips) : uint16_t(8 * 256), hidden});
    }
  }
  // Counted first so that the list is allocated once, at its size: growing it would hold the old
  // and the new copy at once.
  size_t textCells = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) textCells += sheet.Text(r, c).isEmpty() ? 0 : 1;
  }
  scan.cellStrings.reserve(textCells);
  for (int r = 0; r < rows; ++r) {
    RowSpan& span = scan.rows[size_t(r)];
    span.hidden = sheet.RowHidden(r);
    for (int c = 0; c < cols; ++c) {
      const QString& text = sheet.Text(r, c);
      if (text.isEmpty()) continue;
      if (text.size() > kMaxCellChars) {
        Refuse(QStringLiteral("%1 行 %2 列の文字列が %3 文字を超えるため、")
                   .arg(r + 1)
                   .arg(c + 1)
                   .arg(kMaxCellChars));
      }
      if (!span.HasCells()) span.first = uint16_t(c);
      span.end = uint16_t(c + 1);
      scan.cellStrings.push_back(scan.sst.Add(text));
    }
  }
  return scan;
}

// --- Workbook globals ---------------------------------------------------------------------------

void Record(Buffer& out, uint16_t id, std::initializer_list<uint16_t> words) {
  out.Begin(id);
  for (uint16_t w : words) out.U16(w);
  out.End();
}

void Bof(Buffer& out, uint16_t kind) {
  out.Begin(kBof);
  out.U16(0x0600);  // BIFF8
  out.U16(kind);
  out.U16(0x0DBB);  // build and year of the writing application, as Excel 97 writes them
  out.U16(0x07CC);
  out.U32(0x000080C9);  // file history flags
  out.U32(0x00000206);  // lowest version that can read all records
  out.End();
}

void Font(Buffer& out, bool bold) {
  out.Begin(kFont);
  out.U16(220);     // 11 points, in twips
  out.U16(0);       // no italic, strike-out, outline
  out.U16(0x7FFF);  // the window text colour
  out.U16(bold ? 700 : 400);
  out.U16(0);   // no super- or subscript
  out.U8(0);    // no underline
  out.U8(0);    // family
  out.U8(128);  // Shift-JIS character set
  out.U8(0);
  out.ShortString(QStringLiteral("ＭＳ Ｐゴシック"));
  out.End();
}

// A style XF has no parent; a cell XF has style 0 (Normal) as its parent.
void Xf(Buffer& out, uint16_t font, bool style, uint8_t horizontal, uint8_t usedAttributes) {
  out.Begin(kXf);
  out.U16(font);
  out.U16(0);                          // number format: General
  out.U16(style ? 0xFFF5 : 0x0001);    // locked; a style has no parent
  out.U8(uint8_t(horizontal | 0x20));  // vertical: bottom
  out.U8(0);                           // no rotation
  out.U8(0);                           // no indent
  out.U8(usedAttributes);              // which attributes differ from the parent
  out.U32(0);                          // no borders
  out.U32(0);
  out.U16(0x20C0);  // pattern colours: the system window and window text colours
  out.End();
}

// Fonts 0-3 are the regular font (number 4 is never used by the format), 5 is bold.
constexpr uint16_t kBoldFont = 5;

void FontsAndFormats(Buffer& out) {
  for (int i = 0; i < 4; ++i) Font(out, false);
  Font(out, true);
  // The built-in styles Excel expects: Normal (0) and the row and column outline levels.
  static constexpr uint16_t kStyleFonts[kStyleXfs] = {0, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kStyleXfs; ++i) Xf(out, kStyleFonts[i], true, 0, i == 0 ? 0 : 0xF4);
  // The default cell format, then one per bold and alignment.
  Xf(out, 0, false, 0, 0);
  for (int bold = 0; bold < 2; ++bold) {
    for (int align = 0; align < 3; ++align) {
      if (bold == 0 && align == 0) continue;
      const uint8_t horizontal = uint8_t(align == 0 ? 0 : align == 1 ? 2 : 3);
      const uint8_t used = uint8_t((bold ? 0x08 : 0) | (align ? 0x10 : 0));
      Xf(out, bold ? kBoldFont : 0, false, horizontal, used);
    }
  }
  out.Begin(kStyle);
  out.U16(0x8000);  // built-in style on XF 0
  out.U8(0);        // Normal
  out.U8(0xFF);
  out.End();
}

uint16_t XfOf(CellFormat format) {
  return uint16_t(kDefaultXf + (format.bold ? 3 : 0) + int(format.align));
}

struct Bucket {
  uint32_t streamPos;
  uint16_t recordOffset;
};

// The SST record and its CONTINUE records. A string's header (length and flags) never ends a
// record; when its characters go on in a CONTINUE record, that record starts with the flags byte
// again, and no character (nor a surrogate pair) is cut.
void SharedStringTable(Buffer& out, const SharedStrings& sst, int perBucket,
                       std::vector<Bucket>* buckets) {
  out.Begin(kSst);
  out.U32(sst.uses);
  out.U32(uint32_t(sst.strings.size()));
  for (size_t i = 0; i < sst.strings.size(); ++i) {
    const QString& s = sst.strings[i];
    const QChar* chars = s.constData();
    const qsizetype n = s.size();
    const bool narrow = FitsLatin1(chars, n);
    const int unit = narrow ? 1 : 2;
    const uint8_t flags = narrow ? 0 : 1;
    const qsizetype firstChunk = chars[0].isHighSurrogate() ? 2 * unit : unit;
    if (kMaxRecordData - out.DataInRecord() < 3 + firstChunk) {
      out.End();
      out.Begin(kContinue);
    }
    if (i % size_t(perBucket) == 0) {
      buckets->push_back({uint32_t(out.size()), uint16_t(out.size() - out.RecordStart())});
    }
    out.U16(uint16_t(n));
    out.U8(flags);
    qsizetype done = 0;
    for (;;) {
      qsizetype take = std::min(n - done, (kMaxRecordData - out.DataInRecord()) / unit);
      if (done + take < n && chars[done + take - 1].isHighSurrogate()) --take;
      out.Chars(chars + done, take, narrow);
      done += take;
      if (done == n) break;
      out.End();
      out.Begin(kContinue);
      out.U8(flags);
    }
  }
  out.End();
}

void ExtSst(Buffer& out, int perBucket, const std::vector<Bucket>& buckets) {
  out.Begin(kExtSst);
  out.U16(uint16_t(perBucket));
  for (const Bucket& b : buckets) {
    out.U32(b.streamPos);
    out.U16(b.recordOffset);
    out.U16(0);
  }
  out.End();
}

// The globals substream; `sheetPosAt` receives where the sheet's stream position is to go.
Buffer Globals(const Scan& scan, const QString& sheetName, qsizetype* sheetPosAt) {
  Buffer out;
  Bof(out, 0x0005);
  Record(out, kInterfaceHdr, {1200});
  Record(out, kMms, {0});
  Record(out, kInterfaceEnd, {});
  Record(out, kCodepage, {1200});  // strings are Unicode
  Record(out, kDsf, {0});
  Record(out, kTabId, {1});
  Record(out, kFnGroupCount, {14});
  Record(out, kWindowProtect, {0});
  Record(out, kProtect, {0});
  Record(out, kPassword, {0});
  Record(out, kProt4Rev, {0});
  Record(out, kProt4RevPass, {0});
  Record(out, kBackup, {0});
  Record(out, kHideObj, {0});
  // Window position and size in twips, tabs shown, first sheet active and selected.
  Record(out, kWindow1, {0x0000, 0x0000, 0x25BC, 0x1572, 0x0038, 0, 0, 1, 0x0258});
  Record(out, kDateMode, {0});
  Record(out, kPrecision, {1});
  Record(out, kRefreshAll, {0});
  Record(out, kBookBool, {0});
  FontsAndFormats(out);
  Record(out, kUsesElfs, {0});
  out.Begin(kBoundSheet);
  *sheetPosAt = out.size();
  out.U32(0);
  out.U8(0);  // visible
  out.U8(0);  // worksheet
  out.ShortString(sheetName);
  out.End();
  Record(out, kCountry, {81, 81});
  // At most 128 buckets of at least 8 strings each.
  const int perBucket = std::max(8, int(scan.sst.strings.size() / 128) + 1);
  std::vector<Bucket> buckets;
  SharedStringTable(out, scan.sst, perBucket, &buckets);
  ExtSst(out, perBucket, buckets);
  Record(out, kEof, {});
  return out;
}

// --- The sheet ----------------------------------------------------------------------------------

constexpr qsizetype kBofSize = 4 + 16;
constexpr qsizetype kDefColWidthSize = 4 + 2;
constexpr qsizetype kColInfoSize = 4 + 12;
constexpr qsizetype kDimensionsSize = 4 + 14;
constexpr qsizetype kRowSize = 4 + 16;
constexpr qsizetype kLabelSstSize = 4 + 10;
constexpr qsizetype kWindow2Size = 4 + 18;
constexpr qsizetype kEofSize = 4;

qsizetype SheetSize(const Scan& scan) {
  qsizetype rowRecords = 0;
  for (const RowSpan& span : scan.rows) rowRecords += span.NeedsRecord() ? 1 : 0;
  return kBofSize + kDefColWidthSize + kColInfoSize * qsizetype(scan.columns.size()) +
         kDimensionsSize + kRowSize * rowRecords +
         kLabelSstSize * qsizetype(scan.cellStrings.size()) + kWindow2Size + kEofSize;
}

// Writes the sheet substream; every record is of a fixed size, counted by SheetSize.
char* WriteSheet(const SheetSource& sheet, const Scan& scan, char* at) {
  Cursor out(at);
  out.Header(kBof, 16);
  out.U16(0x0600);
  out.U16(0x0010);  // worksheet
  out.U16(0x0DBB);
  out.U16(0x07CC);
  out.U32(0x000080C9);
  out.U32(0x00000206);

  out.Header(kDefColWidth, 2);
  out.U16(8);
  for (const ColumnInfo& column : scan.columns) {
    out.Header(kColInfo, 12);
    out.U16(column.col);
    out.U16(column.col);
    out.U16(column.width);
    out.U16(kDefaultXf);
    out.U16(column.hidden ? 0x0001 : 0x0000);
    out.U16(0);
  }

  const auto rows = uint32_t(scan.rows.size());
  const bool any = rows > 0 && scan.cols > 0;
  out.Header(kDimensions, 14);
  out.U32(0);
  out.U32(any ? rows : 0);
  out.U16(0);
  out.U16(any ? uint16_t(scan.cols) : 0);
  out.U16(0);

  size_t cell = 0;
  for (uint32_t block = 0; block < rows; block += kRowBlock) {
    const uint32_t blockEnd = std::min(rows, block + kRowBlock);
    for (uint32_t r = block; r < blockEnd; ++r) {
      const RowSpan& span = scan.rows[r];
      if (!span.NeedsRecord()) continue;
      out.Header(kRow, 16);
      out.U16(uint16_t(r));
      out.U16(span.first);
      out.U16(span.end);
      out.U16(0x00FF);  // default height
      out.U16(0);
      out.U16(0);
      // Always-set bit, zero height when hidden, default cell format 15.
      out.U32(0x000F0100u | (span.hidden ? 0x20u : 0u));
    }
    for (uint32_t r = block; r < blockEnd; ++r) {
      const RowSpan& span = scan.rows[r];
      for (int c = span.first; c < span.end; ++c) {
        if (sheet.Text(int(r), c).isEmpty()) continue;
        out.Header(kLabelSst, 10);
        out.U16(uint16_t(r));
        out.U16(uint16_t(c));
        out.U16(XfOf(sheet.Format(int(r), c)));
        out.U32(scan.cellStrings[cell++]);
      }
    }
  }

  out.Header(kWindow2, 18);
  out.U16(0x06B6);  // grid lines, headings, zeros, default grid colour, outline symbols, selected
  out.U16(0);
  out.U16(0);
  out.U16(0x0040);  // grid line colour: the system window text colour
  out.U16(0);
  out.U16(0);
  out.U16(0);
  out.U32(0);
  out.Header(kEof, 0);
  return out.at();
}

// --- Compound file, version 3 -------------------------------------------------------------------

constexpr qsizetype kSector = 512;
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// Streams shorter than this would belong in the mini stream; the workbook is padded up to it.
constexpr qsizetype kMiniStreamCutoff = 4096;

// Sectors in file order: the workbook stream, the directory, the FAT, the DIFAT.
struct Layout {
  uint32_t streamSectors = 0;
  uint32_t dirSector = 0;
  uint32_t fatSectors = 0;
  uint32_t difatSectors = 0;
  uint32_t FirstFat() const { return dirSector + 1; }
  uint32_t FirstDifat() const { return FirstFat() + fatSectors; }
  uint32_t Total() const { return FirstDifat() + difatSectors; }
};

uint32_t CeilDiv(uint64_t a, uint64_t b) {
  return uint32_t((a + b - 1) / b);
}

Layout LayOut(qsizetype streamSize) {
  Layout layout;
  layout.streamSectors = CeilDiv(uint64_t(streamSize), kSector);
  layout.dirSector = layout.streamSectors;
  // The FAT covers its own sectors and those of the DIFAT, which lists the FAT sectors beyond
  // the 109 of the header: grow both until they cover everything.
  for (;;) {
    const uint32_t fat = CeilDiv(layout.Total(), kIdsPerSector);
    const uint32_t difat = fat > kHeaderDifat ? CeilDiv(fat - kHeaderDifat, kIdsPerSector - 1) : 0;
    if (fat == layout.fatSectors && difat == layout.difatSectors) return layout;
    layout.fatSectors = fat;
    layout.difatSectors = difat;
  }
}

char* SectorAt(QByteArray& file, uint32_t sector) {
  return file.data() + kSector * (qsizetype(sector) + 1);
}

void WriteHeader(QByteArray& file, const Layout& layout) {
  Cursor out(file.data());
  static constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(out.at(), kSignature, 8);
  out = Cursor(out.at() + 8 + 16);  // the class id stays zero
  out.U16(0x003E);                  // minor version
  out.U16(0x0003);                  // major version 3: 512-byte sectors
  out.U16(0xFFFE);                  // little-endian
  out.U16(9);                       // sector size 2^9
  out.U16(6);                       // mini sector size 2^6
  out = Cursor(out.at() + 6);
  out.U32(0);  // directory sectors: always 0 in version 3
  out.U32(layout.fatSectors);
  out.U32(layout.dirSector);
  out.U32(0);
  out.U32(kMiniStreamCutoff);
  out.U32(kEndOfChain);  // no mini FAT
  out.U32(0);
  out.U32(layout.difatSectors ? layout.FirstDifat() : kEndOfChain);
  out.U32(layout.difatSectors);
  for (uint32_t i = 0; i < kHeaderDifat; ++i) {
    out.U32(i < layout.fatSectors ? layout.FirstFat() + i : kFreeSect);
  }
}

void DirectoryEntry(Cursor out, const QString& name, uint8_t type, uint32_t child, uint32_t start,
                    uint32_t size) {
  char* entry = out.at();
  qToLittleEndian<uint16_t>(name.constData(), name.size(), entry);
  out = Cursor(entry + 64);
  out.U16(uint16_t(2 * (name.size() + 1)));  // with the terminating zero
  out.U8(type);
  out.U8(1);  // black
  out.U32(kNoStream);
  out.U32(kNoStream);
  out.U32(child);
  out = Cursor(entry + 116);
  out.U32(start);
  out.U32(size);
}

void WriteDirectory(QByteArray& file, const Layout& layout, qsizetype streamSize) {
  char* dir = SectorAt(file, layout.dirSector);
  DirectoryEntry(Cursor(dir), QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  DirectoryEntry(Cursor(dir + 128), QStringLiteral("Workbook"), 2, kNoStream, 0,
                 uint32_t(streamSize));
  for (int unused = 2; unused < 4; ++unused) {
    Cursor out(dir + 128 * unused + 68);
    out.U32(kNoStream);
    out.U32(kNoStream);
    out.U32(kNoStream);
  }
}

void WriteFat(QByteArray& file, const Layout& layout) {
  Cursor out(SectorAt(file, layout.FirstFat()));
  for (uint32_t s = 0; s + 1 < layout.streamSectors; ++s) out.U32(s + 1);
  if (layout.streamSectors > 0) out.U32(kEndOfChain);
  out.U32(kEndOfChain);  // the directory's single sector
  for (uint32_t i = 0; i < layout.fatSectors; ++i) out.U32(kFatSect);
  for (uint32_t i = 0; i < layout.difatSectors; ++i) out.U32(kDifSect);
  for (uint32_t s = layout.Total(); s < layout.fatSectors * kIdsPerSector; ++s) {
    out.U32(kFreeSect);
  }
}

void WriteDifat(QByteArray& file, const Layout& layout) {
  uint32_t fat = kHeaderDifat;
  for (uint32_t d = 0; d < layout.difatSectors; ++d) {
    Cursor out(SectorAt(file, layout.FirstDifat() + d));
    for (int i = 0; i < kIdsPerSector - 1; ++i, ++fat) {
      out.U32(fat < layout.fatSectors ? layout.FirstFat() + fat : kFreeSect);
    }
    out.U32(d + 1 < layout.difatSectors ? layout.FirstDifat() + d + 1 : kEndOfChain);
  }
}

}  // namespace

TextTable::TextTable(std::vector<std::vector<QString>> rows) : rows_(std::move(rows)) {
  for (const auto& row : rows_) cols_ = std::max(cols_, int(row.size()));
}

const QString& TextTable::Text(int row, int col) const {
  const auto& cells = rows_[size_t(row)];
  return size_t(col) < cells.size() ? cells[size_t(col)] : empty_;
}

QString SheetName(const QString& wanted) {
  QString name;
  for (QChar c : wanted) {
    const bool forbidden = c.unicode() < 0x20 || QStringLiteral(":\\/?*[]").contains(c);
    name += forbidden ? QChar('_') : c;
  }
  // Excel refuses an apostrophe at either end of a sheet name.
  while (name.startsWith('\'')) name.remove(0, 1);
  while (name.endsWith('\'')) name.chop(1);
  if (name.size() > 31) name.truncate(name.at(30).isHighSurrogate() ? 30 : 31);
  return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

QByteArray BuildWorkbook(const SheetSource& sheet, const QString& sheetName) {
  const Scan scan = ScanSheet(sheet);
  qsizetype sheetPosAt = 0;
  const Buffer globals = Globals(scan, SheetName(sheetName), &sheetPosAt);
  const qsizetype sheetSize = SheetSize(scan);
  const qsizetype dataSize = globals.size() + sheetSize;
  const qsizetype streamSize = std::max(dataSize, kMiniStreamCutoff);
  if (streamSize > qsizetype(UINT32_MAX) - kSector * 1024) {
    Refuse(QStringLiteral("ファイルが大きすぎるため、"));
  }
  const Layout layout = LayOut(streamSize);

  QByteArray file(kSector * (qsizetype(layout.Total()) + 1), '\0');
  WriteHeader(file, layout);
  char* stream = SectorAt(file, 0);
  std::memcpy(stream, globals.bytes().constData(), size_t(globals.size()));
  qToLittleEndian(uint32_t(globals.size()), stream + sheetPosAt);
  char* end = WriteSheet(sheet, scan, stream + globals.size());
  if (end != stream + dataSize) {
    throw RunTimeError(errnum::kInternal, QStringLiteral("シートの大きさが合いません"));
  }
  WriteDirectory(file, layout, streamSize);
  WriteFat(file, layout);
  WriteDifat(file, layout);
  return file;
}

void SaveWorkbook(const SheetSource& sheet, const QString& sheetName, const QString& path) {
  WriteFileAtomically(path, BuildWorkbook(sheet, sheetName));
}

}  // namespace xls
