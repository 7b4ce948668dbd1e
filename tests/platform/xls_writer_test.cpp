/*
 * Checks that workbooks built from tables of text read back unchanged, by two routes. RoundTrip
 * writes the built bytes to a temporary file and reads it with FreeXL, and ExpectCells compares
 * each cell with the source. For what FreeXL does not show, ReadCompoundFile takes the Workbook
 * stream out of its container, Records cuts it into records, and SharedStrings,
 * ExpectExtSstPointsAtStrings and LookOf work on those. The tests push tables to the limits of
 * strings, records, sectors and sheets, check that refused or failed saves leave the folder as it
 * was, and check that a grid's look reaches the file.
 */
#include "platform/xls_writer.h"

#include <freexl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "support/test_files.h"

// Long texts show their length and their start only.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* os) {
  *os << text.size() << ":\"" << text.left(24).toStdString() << (text.size() > 24 ? "...\"" : "\"");
}

namespace {

using Table = std::vector<std::vector<QString>>;

// --- Reading back with FreeXL -------------------------------------------------------------------

struct Workbook {
  // Keyed by the FREEXL_* info codes that ReadWorkbook asks for; at() on a code it does not ask
  // for throws.
  std::map<int, unsigned> info;
  QString sheetName;
  unsigned rows = 0;
  unsigned short cols = 0;
  // One per cell; no value for a cell FreeXL reads as empty.
  std::vector<std::vector<std::optional<QString>>> cells;
};

// Opens the workbook at `path` and reads every cell of its only sheet; fails the test (and
// returns nothing) when FreeXL cannot.
std::optional<Workbook> ReadWorkbook(const QString& path) {
  const void* handle = nullptr;
  const QByteArray native = QFile::encodeName(path);
  const int opened = freexl_open(native.constData(), &handle);
  // Closes the workbook on every return below. It copies the handle's value, so it has to be made
  // after freexl_open has filled that in.
  struct Closer {
    const void* h;
    ~Closer() { freexl_close(h); }
  } closer{handle};
  if (opened != FREEXL_OK) {
    ADD_FAILURE() << "FreeXL cannot open the workbook: " << opened;
    return std::nullopt;
  }
  Workbook book;
  for (int what : {FREEXL_CFBF_VERSION, FREEXL_CFBF_SECTOR_SIZE, FREEXL_CFBF_FAT_COUNT,
                   FREEXL_BIFF_VERSION, FREEXL_BIFF_MAX_RECSIZE, FREEXL_BIFF_CODEPAGE,
                   FREEXL_BIFF_SHEET_COUNT, FREEXL_BIFF_STRING_COUNT, FREEXL_BIFF_XF_COUNT}) {
    unsigned value = 0;
    EXPECT_EQ(freexl_get_info(handle, (unsigned short)what, &value), FREEXL_OK) << what;
    book.info[what] = value;
  }
  const char* name = nullptr;
  EXPECT_EQ(freexl_get_worksheet_name(handle, 0, &name), FREEXL_OK);
  // Copied into a QString, like the cell texts below, because FreeXL's strings do not outlive the
  // handle that Closer closes.
  book.sheetName = QString::fromUtf8(name);
  // The sheet must be selected first: FreeXL takes the dimensions and the cell values from the
  // active sheet.
  if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &book.rows, &book.cols) != FREEXL_OK) {
    ADD_FAILURE() << "FreeXL finds no sheet";
    return std::nullopt;
  }
  book.cells.assign(book.rows, std::vector<std::optional<QString>>(book.cols));
  for (unsigned r = 0; r < book.rows; ++r) {
    for (unsigned short c = 0; c < book.cols; ++c) {
      FreeXL_CellValue value;
      if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK) {
        ADD_FAILURE() << "cell " << r << "," << c << " unreadable";
        return std::nullopt;
      }
      // FreeXL reports texts from the shared string table and texts kept in the cell as two types,
      // and either will do. A number or date type fails the test, so a text such as "0012" may not
      // turn into the number 12.
      if (value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_TEXT) {
        book.cells[r][c] = QString::fromUtf8(value.value.text_value);
      } else if (value.type != FREEXL_CELL_NULL) {
        ADD_FAILURE() << "cell " << r << "," << c << " holds no text but type " << int(value.type);
      }
    }
  }
  return book;
}

// Builds the workbook of `sheet`, writes it to a temp file and reads it back.
std::optional<Workbook> RoundTrip(const xls::SheetSource& sheet, QByteArray* bytes = nullptr,
                                  const QString& sheetName = "Sheet1") {
  // The folder goes away when the function returns, which is after ReadWorkbook has copied
  // everything and closed the file.
  QTemporaryDir dir;
  const QString path = dir.filePath("book.xls");
  const QByteArray built = xls::BuildWorkbook(sheet, sheetName);
  WriteAll(path, built);
  if (bytes) *bytes = built;
  return ReadWorkbook(path);
}

// Every cell of the workbook holds the source's text; empty texts read as empty cells.
void ExpectCells(const Workbook& book, const xls::SheetSource& sheet) {
  // Equal sizes are asserted first because the loop indexes book.cells by the sheet's rows and
  // columns. A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(int(book.rows), sheet.Rows());
  ASSERT_EQ(int(book.cols), sheet.Cols());
  int wrong = 0;
  for (int r = 0; r < sheet.Rows(); ++r) {
    for (int c = 0; c < sheet.Cols(); ++c) {
      // The reference may point at text that the next call of Text overwrites, as in
      // GeneratedTable, so it is used only within this round of the loop.
      const QString& want = sheet.Text(r, c);
      const auto& got = book.cells[size_t(r)][size_t(c)];
      // An empty source text must have no value at all; a cell holding a stored empty string
      // counts as wrong.
      const bool same = want.isEmpty() ? !got.has_value() : got == want;
      // Only the first five differences are printed, since a large table could give hundreds of
      // thousands; the count goes on and is checked at the end.
      if (!same && ++wrong <= 5) {
        ADD_FAILURE() << "cell " << r << "," << c << ": want \"" << want.toStdString() << "\" ("
                      << want.size() << "), got \""
                      << (got ? got->left(40).toStdString() : "<empty>") << "\"";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// --- Reading the file's structure ourselves, for what FreeXL does not show ----------------------

uint16_t U16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<uint16_t>(b.constData() + at);
}
// Like U16, reads little-endian at any alignment and checks no bounds: the bytes from `at` on must
// lie within `b`.
uint32_t U32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<uint32_t>(b.constData() + at);
}

// The two counts come from the header, the stream from joining its sectors. `workbook` stays empty
// when the walk stops early or finds no stream of that name.
struct CompoundFile {
  uint32_t difatSectors = 0;
  uint32_t fatSectors = 0;
  QByteArray workbook;  // the stream, as long as its directory entry says
};

// Follows the header's and the DIFAT sectors' lists to the FAT, the FAT to the directory and the
// Workbook stream. Fails the test on a chain that leaves the file or loops.
CompoundFile ReadCompoundFile(const QByteArray& file) {
  CompoundFile cf;
  // Sector 0 starts right after the 512-byte header, so sector 3 is at 512 + 3 * 512 = 2048.
  const auto sectorAt = [&](uint32_t s) { return 512 + qsizetype(s) * 512; };
  const qsizetype sectors = (file.size() - 512) / 512;
  EXPECT_EQ(file.left(8), QByteArray::fromHex("D0CF11E0A1B11AE1"));
  EXPECT_EQ(U16(file, 26), 3);
  EXPECT_EQ(U16(file, 30), 9);
  EXPECT_EQ(file.size() % 512, 0);
  cf.fatSectors = U32(file, 44);
  cf.difatSectors = U32(file, 72);
  std::vector<uint32_t> fatList;
  // The header has room for 109 FAT sector numbers. Stopping at the stated count keeps the unused
  // slots out of the list.
  for (int i = 0; i < 109 && fatList.size() < cf.fatSectors; ++i) {
    fatList.push_back(U32(file, 76 + 4 * i));
  }
  uint32_t difat = U32(file, 68);
  for (uint32_t d = 0; d < cf.difatSectors; ++d) {
    if (difat >= sectors) {
      ADD_FAILURE() << "DIFAT chain leaves the file";
      return cf;
    }
    // A DIFAT sector has 128 entries of four bytes: 127 more FAT sector numbers, and in the last
    // one the number of the next DIFAT sector.
    for (int i = 0; i < 127 && fatList.size() < cf.fatSectors; ++i) {
      fatList.push_back(U32(file, sectorAt(difat) + 4 * i));
    }
    difat = U32(file, sectorAt(difat) + 4 * 127);
  }
  // After the stated number of DIFAT sectors the chain must end. With none, this checks that the
  // header itself holds the end mark.
  EXPECT_EQ(difat, 0xFFFFFFFEu) << "DIFAT chain end";
  std::vector<uint32_t> fat;
  for (uint32_t s : fatList) {
    if (s >= sectors) {
      ADD_FAILURE() << "FAT sector outside the file";
      return cf;
    }
    // Each FAT sector adds 128 entries, joined in list order, so that fat[s] is the entry for
    // sector s of the file.
    for (int i = 0; i < 128; ++i) fat.push_back(U32(file, sectorAt(s) + 4 * i));
  }
  EXPECT_GE(fat.size(), size_t(sectors));
  // The sectors of the FAT have entries in it too, which must carry the FAT's own mark and not a
  // link to a next sector.
  for (uint32_t s : fatList) EXPECT_EQ(fat[s], 0xFFFFFFFDu) << "FAT sector " << s;
  // Joins the sectors of a chain from `start` to the end mark. A sector met twice means a loop;
  // then, as with a number outside the file, the test fails and the bytes gathered so far are
  // returned.
  const auto chain = [&](uint32_t start) {
    QByteArray bytes;
    std::set<uint32_t> seen;
    for (uint32_t s = start; s != 0xFFFFFFFE; s = fat[s]) {
      if (s >= sectors || s >= fat.size() || !seen.insert(s).second) {
        ADD_FAILURE() << "broken chain at " << s;
        break;
      }
      bytes += file.mid(sectorAt(s), 512);
    }
    return bytes;
  };
  const QByteArray dir = chain(U32(file, 48));
  for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
    // The length at offset 64 counts bytes and includes the terminator: "Workbook" has 18, and 18
    // / 2 - 1 = 8 characters. An unused entry with length 0 gives -1, which makes Qt read up to
    // the terminator instead.
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e),
                                            U16(dir, e + 64) / 2 - 1);
    if (name == "Workbook" && dir[e + 66] == 2) {
      const uint32_t size = U32(dir, e + 120);
      EXPECT_GE(size, 4096u) << "a stream this small would belong in the mini stream";
      // A chain yields whole sectors, so the result is cut to the size in the directory entry:
      // 5000 bytes take ten sectors, 5120 bytes. The check after it catches a chain too short for
      // that size.
      cf.workbook = chain(U32(dir, e + 116)).left(size);
      EXPECT_EQ(cf.workbook.size(), qsizetype(size));
    }
  }
  return cf;
}

// A record is a four-byte header, with id and data size, and then the data. `data` leaves the
// header out, while `pos` points at it.
struct BiffRecord {
  uint16_t id;
  qsizetype pos;  // of the header in the stream
  QByteArray data;
};

// Splits the stream by the sizes in the record headers, in stream order, which SharedStrings and
// LookOf depend on. CONTINUE records stay separate here.
std::vector<BiffRecord> Records(const QByteArray& stream) {
  std::vector<BiffRecord> records;
  qsizetype pos = 0;
  while (pos + 4 <= stream.size()) {
    const uint16_t id = U16(stream, pos);
    const uint16_t size = U16(stream, pos + 2);
    if (id == 0 && size == 0) break;  // the padding after the last EOF
    records.push_back({id, pos, stream.mid(pos + 4, size)});
    EXPECT_LE(size, 8224) << "record " << id << " at " << pos;
    pos += 4 + size;
  }
  return records;
}

// Runs all the structure checks of ReadCompoundFile and Records on the way, so calling it is a
// test even when the result is dropped.
std::vector<BiffRecord> RecordsOf(const QByteArray& file) {
  return Records(ReadCompoundFile(file).workbook);
}

// The strings of the SST as a strict reader takes them: a string's header lies whole in one
// record and at least one character follows it there; a record ends on a whole character and
// never between the halves of a surrogate pair; a CONTINUE record that goes on with a string
// starts with that string's flags byte.
std::vector<QString> SharedStrings(const std::vector<BiffRecord>& records) {
  std::vector<QByteArray> blocks;
  for (const BiffRecord& r : records) {
    // Takes the SST record and the CONTINUE records directly behind it. The first other record
    // ends the search, so a CONTINUE record that belongs to something later is not mixed in.
    if (r.id == 0x00FC) {
      blocks.push_back(r.data);
    } else if (!blocks.empty() && r.id == 0x003C) {
      blocks.push_back(r.data);
    } else if (!blocks.empty()) {
      break;
    }
  }
  std::vector<QString> strings;
  if (blocks.empty()) {
    ADD_FAILURE() << "no SST";
    return strings;
  }
  size_t block = 0;
  // The data opens with two four-byte counts; the second is the number of different strings, which
  // is how many are read.
  qsizetype pos = 8;
  const uint32_t unique = U32(blocks[0], 4);
  for (uint32_t i = 0; i < unique; ++i) {
    // The last string filled its record exactly, so the next one starts the following record with
    // its own header, without the extra flags byte of a string that goes on.
    if (pos == blocks[block].size() && block + 1 < blocks.size()) {
      ++block;
      pos = 0;
    }
    const QByteArray* data = &blocks[block];
    // The header takes three bytes, so there must be at least a fourth one in this record for the
    // first character.
    if (pos + 3 >= data->size()) {
      ADD_FAILURE() << "string " << i << ": header without a character after it in its record";
      return strings;
    }
    const uint16_t length = U16(*data, pos);
    uint8_t flags = uint8_t((*data)[pos + 2]);
    // Bit 0 chooses two-byte characters. Other bits would announce further header fields, which
    // this reader does not skip.
    EXPECT_EQ(flags & ~1, 0) << "string " << i;
    pos += 3;
    QString s;
    while (s.size() < length) {
      // Worked out anew for each record, because the flags byte of a CONTINUE record may switch
      // the same string between one-byte and two-byte characters.
      const int unit = (flags & 1) ? 2 : 1;
      const qsizetype room = data->size() - pos;
      // Takes whole characters only: with 8209 bytes of room, a UTF-16 string gets 4104
      // characters, and the odd byte left over makes the check on `pos` below fail. The writer has
      // to end such a record one byte early.
      const qsizetype take = std::min<qsizetype>(length - s.size(), room / unit);
      for (qsizetype k = 0; k < take; ++k) {
        s += (flags & 1) ? QChar(U16(*data, pos + 2 * k)) : QChar(uchar((*data)[pos + k]));
      }
      pos += take * unit;
      if (s.size() == length) break;
      EXPECT_EQ(pos, data->size()) << "string " << i << ": a character cut at a record's end";
      EXPECT_FALSE(s.back().isHighSurrogate()) << "string " << i << ": surrogate pair cut";
      if (++block == blocks.size()) {
        ADD_FAILURE() << "string " << i << " runs past the last CONTINUE record";
        return strings;
      }
      data = &blocks[block];
      flags = uint8_t((*data)[0]);
      EXPECT_EQ(flags & ~1, 0) << "string " << i << ": CONTINUE without its flags byte";
      pos = 1;
    }
    strings.push_back(s);
  }
  // Every block must be used up: a CONTINUE record too many, or bytes behind the last string,
  // would not show in the strings themselves.
  EXPECT_EQ(block, blocks.size() - 1);
  EXPECT_EQ(pos, blocks.back().size()) << "bytes after the last string";
  return strings;
}

// The EXTSST buckets point at the first string of each bucket: the stream position of its header
// and its offset in the SST or CONTINUE record that holds it.
void ExpectExtSstPointsAtStrings(const std::vector<BiffRecord>& records, const QByteArray& stream,
                                 const std::vector<QString>& strings) {
  std::map<qsizetype, uint16_t> recordAt;
  const BiffRecord* ext = nullptr;
  for (const BiffRecord& r : records) {
    recordAt[r.pos] = r.id;
    if (r.id == 0x00FF) ext = &r;
  }
  ASSERT_NE(ext, nullptr);
  // The data is the number of strings per bucket, then eight bytes for each bucket: a four-byte
  // stream position, a two-byte offset and two bytes not looked at here.
  const int perBucket = U16(ext->data, 0);
  const int buckets = int((ext->data.size() - 2) / 8);
  EXPECT_LE(buckets, 128);
  // Rounded up, so that a last bucket may be partly full: 30000 strings at 235 to a bucket need
  // (30000 + 234) / 235 = 128, just within the limit.
  EXPECT_EQ(buckets, (int(strings.size()) + perBucket - 1) / perBucket);
  for (int b = 0; b < buckets; ++b) {
    const uint32_t ib = U32(ext->data, 2 + 8 * b);
    const uint16_t cb = U16(ext->data, 2 + 8 * b + 4);
    const QString& first = strings[size_t(b * perBucket)];
    // The offset counts from the holding record's header, so position minus offset must be where a
    // record begins. For the first string it is 12: four bytes of record header and eight of
    // counts.
    ASSERT_TRUE(recordAt.count(ib - cb)) << "bucket " << b;
    const uint16_t holder = recordAt[ib - cb];
    EXPECT_TRUE(holder == 0x00FC || holder == 0x003C) << "bucket " << b;
    // A string's header starts with its length, so a position that points anywhere else will
    // rarely match.
    EXPECT_EQ(U16(stream, ib), first.size()) << "bucket " << b;
  }
}

// --- Tables -------------------------------------------------------------------------------------

// Texts made up on demand, for tables too large to hold.
class GeneratedTable : public xls::SheetSource {
 public:
  GeneratedTable(int rows, int cols, std::function<QString(int, int)> make)
      : rows_(rows), cols_(cols), make_(std::move(make)) {}
  int Rows() const override { return rows_; }
  int Cols() const override { return cols_; }
  // Returns a reference to the one text kept in last_, which the next call replaces. Callers that
  // need two texts at once must copy.
  const QString& Text(int row, int col) const override {
    last_ = make_(row, col);
    return last_;
  }

 private:
  int rows_;
  int cols_;
  std::function<QString(int, int)> make_;
  mutable QString last_;
};

// Mixes texts as an entry list might: columns that repeat one text in every row, numbers, dates,
// times, remarks that are empty in every fifth row, and texts unique to their cell. Row 10 of
// column 2 gives "2021/11/11", row 5 of column 3 "05:30".
QString EntryText(int row, int col) {
  if (row == 0) return QString("見出し%1").arg(col);
  switch (col % 7) {
    case 0:
      return QString::number(row);
    case 1:
      return "771414";
    case 2:
      return QString("%1/%2/%3").arg(2020 + row % 9).arg(row % 12 + 1).arg(row % 28 + 1);
    case 3:
      return QString("%1:%2").arg(row % 24, 2, 10, QChar('0')).arg("30");
    case 4:
      return row % 5 == 0 ? QString() : QString("会社用の備考 %1").arg(row % 1000);
    case 5:
      return QString("設計");
    default:
      return QString("remark %1-%2").arg(row).arg(col);
  }
}

TEST(XlsWriter, SmallTableReadsBackCellByCell) {
  const xls::TextTable table({
      {"", "日付", "分類", "Amount", "Notes"},
      {"1", "2024/04/01", "設計", "0012", "  leading and trailing  "},
      {"2", "", "設計", "1,234", "café ÿ"},
      {"3", "2024/04/03", "ﾃｽﾄ半角カナ", "", "絵文字 😀 と記号 ～"},
      {},
  });
  QByteArray bytes;
  const auto book = RoundTrip(table, &bytes, "報告データ");
  ASSERT_TRUE(book);
  ExpectCells(*book, table);
  EXPECT_EQ(book->sheetName, "報告データ");
  EXPECT_EQ(book->info.at(FREEXL_CFBF_VERSION), unsigned(FREEXL_CFBF_VER_3));
  EXPECT_EQ(book->info.at(FREEXL_CFBF_SECTOR_SIZE), unsigned(FREEXL_CFBF_SECTOR_512));
  EXPECT_EQ(book->info.at(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
  EXPECT_EQ(book->info.at(FREEXL_BIFF_MAX_RECSIZE), unsigned(FREEXL_BIFF_MAX_RECSZ_8224));
  EXPECT_EQ(book->info.at(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
  EXPECT_EQ(book->info.at(FREEXL_BIFF_SHEET_COUNT), 1u);
  // The texts that are not empty number 4, 5, 4 and 4 by row, 17 in all; the second "設計" adds no
  // string, which leaves 16.
  EXPECT_GE(book->info.at(FREEXL_BIFF_XF_COUNT), 16u);
  // "設計" is stored once.
  EXPECT_EQ(book->info.at(FREEXL_BIFF_STRING_COUNT), 16u);

  // Strings of characters below U+0100 are stored one byte a character, others as UTF-16.
  const auto records = RecordsOf(bytes);
  const auto sst = std::find_if(records.begin(), records.end(),
                                [](const BiffRecord& r) { return r.id == 0x00FC; });
  ASSERT_NE(sst, records.end());
  // Six characters in six bytes. In the next check the UTF-16 bytes are little-endian: E5 65 is
  // U+65E5 and D8 4E is U+4ED8.
  EXPECT_TRUE(sst->data.contains(QByteArray("caf\xE9 \xFF", 6)));
  EXPECT_TRUE(sst->data.contains(QByteArray("\xE5\x65\xD8\x4E", 4)));  // 日付
}

TEST(XlsWriter, TablesOfEveryShapeMakeValidWorkbooks) {
  const Table shapes[] = {{}, {{}}, {{""}}, {{"a"}}, {{"", "", "x"}}};
  for (const Table& shape : shapes) {
    const xls::TextTable table(shape);
    SCOPED_TRACE(testing::Message() << table.Rows() << " x " << table.Cols());
    QByteArray bytes;
    const auto book = RoundTrip(table, &bytes);
    ASSERT_TRUE(book);
    // A table without cells need only open in FreeXL and pass the structure checks; its reported
    // dimensions are not compared.
    if (table.Rows() > 0 && table.Cols() > 0) ExpectCells(*book, table);
    RecordsOf(bytes);
  }
}

struct StringCase {
  const char* name;
  std::vector<QString> strings;  // one cell each, in one row: each is the next in the SST
};

QString Repeat(const QString& s, int times) {
  return s.repeated(times);
}

// SST data starts with 8 bytes of counts and a string with 3 bytes of header, so a first string
// of n one-byte characters fills the SST record at n = 8224 - 11 = 8213, of UTF-16 ones at 4106.5.
std::vector<StringCase> ContinueCases() {
  std::vector<StringCase> cases;
  for (int n : {8211, 8212, 8213, 8214, 8215, 8230, 20000, 32767}) {
    // The different last character shows up a string that lost its end or repeats a piece. With n
    // = 20000, the SST record takes 8213 characters, the first CONTINUE 8223 after its flags byte,
    // and a second the last 3564.
    cases.push_back({"narrow", {Repeat("x", n - 1) + "z"}});
  }
  for (int n : {4104, 4105, 4106, 4107, 4108, 9000, 16450, 32767}) {
    cases.push_back({"wide", {Repeat("あ", n - 1) + "ん"}});
  }
  // A one-byte string before moves the split of a UTF-16 string to every parity.
  for (int before : {0, 1, 2, 3, 8207, 8208, 8209, 8210, 8211, 8212}) {
    // With before = 8208, 8209 characters and the 11 bytes ahead of them leave 4 bytes: the next
    // header and one narrow character fit, but no wide one. With 8209 only the header fits, and
    // with 8212 the record is exactly full.
    cases.push_back({"narrow then wide", {Repeat("a", before + 1), Repeat("漢", 5000)}});
    cases.push_back({"narrow then narrow", {Repeat("a", before + 1), Repeat("b", 9000)}});
  }
  // A string whose header would land in the last bytes of a record.
  for (int tail : {0, 1, 2, 3, 4, 5}) {
    // Leaves 3 + tail bytes in the record. With tail 0 the header of "ab" fits but no character,
    // with 2 the whole string fits, and with 5 "ab" leaves 3 bytes, too few for "漢字" to start
    // there.
    cases.push_back({"header at the end", {Repeat("c", 8213 - 3 - tail), "ab", "漢字"}});
  }
  // A surrogate pair where the record ends: it moves whole to the CONTINUE record.
  for (int n : {4104, 4105, 4106}) {
    // With n = 4105 the text before the pair takes 8210 of the 8213 bytes available, so only half
    // of the four-byte pair would fit. With 4104 the pair still fits and one byte is left over.
    cases.push_back({"surrogate pair", {Repeat("あ", n) + "😀" + Repeat("い", 10)}});
  }
  for (int before : {8205, 8206, 8207, 8208, 8209}) {
    // Here the pair comes first in its string. With before = 8206 there are 7 bytes left, just
    // enough for header and pair; with 8207 there are 6, so the header has to move along with the
    // pair.
    cases.push_back({"surrogate pair first", {Repeat("q", before), "😀😀"}});
  }
  // One character above U+00FF makes the whole middle string UTF-16, so the storage goes from
  // narrow to wide and back, each string running over a record's end.
  cases.push_back({"mixed", {Repeat("é", 8300), Repeat("é漢", 4200), Repeat("è", 8300)}});
  return cases;
}

// FreeXL 1.0.6 gives no workbook back for a string that runs over more than one CONTINUE record;
// such strings are read by SharedStrings alone.
bool FreeXlReads(const std::vector<QString>& strings) {
  for (const QString& s : strings) {
    const bool narrow = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 256; });
    // The limit is in stored bytes: 4001 characters pass when narrow, but take 8002 bytes and are
    // turned down when one of them needs UTF-16.
    if (s.size() * (narrow ? 1 : 2) > 8000) return false;
  }
  return true;
}

// Comparing with c.strings in order works because the strings of a case are all different and none
// is empty; a repeated one would be stored only once.
TEST(XlsWriter, StringsCrossingContinueRecordsReadBackWhole) {
  for (const StringCase& c : ContinueCases()) {
    SCOPED_TRACE(testing::Message()
                 << c.name << " " << c.strings.front().size() << " + " << c.strings.size() - 1);
    const xls::TextTable table(Table{c.strings});
    const QByteArray bytes = xls::BuildWorkbook(table, "x");
    const CompoundFile cf = ReadCompoundFile(bytes);
    const auto records = Records(cf.workbook);
    EXPECT_EQ(SharedStrings(records), c.strings);
    ExpectExtSstPointsAtStrings(records, cf.workbook, c.strings);
    if (FreeXlReads(c.strings)) {
      const auto book = RoundTrip(table);
      ASSERT_TRUE(book);
      ExpectCells(*book, table);
    }
  }
}

TEST(XlsWriter, ManyUniqueStringsSpanManyContinueRecords) {
  std::vector<QString> strings;
  const GeneratedTable table(3000, 10, [](int r, int c) {
    // The running number makes all 30000 texts different, so the shared strings must come back in
    // cell order, row by row. At about 20 bytes each they fill some 600,000 bytes, far more than
    // 30 records.
    const int n = r * 10 + c;
    return n % 3 == 0 ? QString("文字列%1").arg(n) : QString("string %1 %2").arg(n).arg(n * 7);
  });
  for (int r = 0; r < table.Rows(); ++r) {
    for (int c = 0; c < table.Cols(); ++c) strings.push_back(table.Text(r, c));
  }
  QByteArray bytes;
  const auto book = RoundTrip(table, &bytes);
  ASSERT_TRUE(book);
  ExpectCells(*book, table);
  EXPECT_EQ(book->info.at(FREEXL_BIFF_STRING_COUNT), 30000u);
  const CompoundFile cf = ReadCompoundFile(bytes);
  const auto records = Records(cf.workbook);
  EXPECT_GT(std::count_if(records.begin(), records.end(),
                          [](const BiffRecord& r) { return r.id == 0x003C; }),
            30);
  EXPECT_EQ(SharedStrings(records), strings);
  ExpectExtSstPointsAtStrings(records, cf.workbook, strings);
}

TEST(XlsWriter, LargestEntryListNeedsDifatSectors) {
  const GeneratedTable table(32768, 21, EntryText);
  QByteArray bytes;
  const auto book = RoundTrip(table, &bytes);
  ASSERT_TRUE(book);
  ExpectCells(*book, table);
  const CompoundFile cf = ReadCompoundFile(bytes);
  // The header lists 109 FAT sectors, each covering 128 sectors of 512 bytes: 7,143,424 bytes in
  // all. A file beyond that needs DIFAT sectors.
  EXPECT_GT(cf.fatSectors, 109u);
  EXPECT_GT(cf.difatSectors, 0u);
}

TEST(XlsWriter, LastRowASheetCanHoldIsWritten) {
  // Only the first and last rows have text, so a row number that wraps or is cut off near the
  // limit would put the last row's texts in the wrong place.
  const GeneratedTable table(xls::kMaxRows, 3, [](int r, int c) {
    return r == 0 || r == xls::kMaxRows - 1 ? QString("row %1 col %2").arg(r).arg(c) : QString();
  });
  const auto book = RoundTrip(table);
  ASSERT_TRUE(book);
  ExpectCells(*book, table);
}

// Each case goes over one limit only; the others use a one-character text or a small table.
struct RefusalCase {
  const char* name;
  int rows;
  int cols;
  int longText;  // characters in cell (0, 0)
};

TEST(XlsWriter, TablesBeyondWhatASheetHoldsAreRefused) {
  const RefusalCase cases[] = {
      {"one row too many", xls::kMaxRows + 1, 2, 1},
      {"one column too many", 2, xls::kMaxCols + 1, 1},
      {"a text too long for a cell", 2, 2, 32768},
  };
  QTemporaryDir dir;
  const QString path = dir.filePath("表示出力_01.xls");
  const QByteArray previous = xls::BuildWorkbook(xls::TextTable(Table{{"before"}}), "x");
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, so that a file damaged by one case cannot affect the next.
    WriteAll(path, previous);
    const GeneratedTable table(c.rows, c.cols, [&](int r, int col) {
      return r == 0 && col == 0 ? QString(c.longText, 'w') : QString("t");
    });
    try {
      xls::SaveWorkbook(table, "x", path);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), errnum::kOverflow);
      EXPECT_FALSE(e.description().isEmpty());
    }
    // The refusal must come before the old file is touched: it has to be the same byte for byte.
    EXPECT_EQ(ReadAll(path), previous);
  }
}

// `prepare` sets up the obstacle inside `dir`, and `number` is the error that SaveWorkbook must
// then raise.
struct FailedWriteCase {
  const char* name;
  std::function<QString(const QString& dir)> prepare;  // returns the path to save to
  int number;
  bool needsNonRoot;
};

TEST(XlsWriter, FailedSaveLeavesThePreviousWorkbook) {
  const FailedWriteCase cases[] = {
      {"folder missing", [](const QString& dir) { return dir + "/missing/book.xls"; },
       errnum::kPathNotFound, false},
      {"path is a folder",
       [](const QString& dir) {
         QDir(dir).mkdir("book.xls");
         return dir + "/book.xls";
       },
       errnum::kPathFileAccess, false},
      {"read-only folder",
       [](const QString& dir) {
         const QString path = dir + "/book.xls";
         WriteAll(path, "previous workbook");
         QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
         return path;
       },
       errnum::kPermissionDenied, true},
  };
  const xls::TextTable table(Table{{"new"}});
  for (const FailedWriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) continue;  // root writes into a read-only folder
    QTemporaryDir temp;
    const QString dir = temp.path() + "/out";
    QDir().mkpath(dir);
    const QString path = c.prepare(dir);
    const QByteArray before = ReadAll(path);
    // Listed after `prepare`, so what that made is included. The same list after the save shows
    // that no temporary file stays behind, not even a hidden one, and that nothing was removed.
    const QStringList filesBefore = QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden);
    try {
      xls::SaveWorkbook(table, "x", path);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), c.number);
    }
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden), filesBefore);
    // Gives back the write permission that the read-only case took away; without it the temporary
    // folder could not be emptied and removed.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST(XlsWriter, SecondSaveReplacesTheFirst) {
  QTemporaryDir dir;
  const QString path = dir.filePath("比較表示出力.xls");
  xls::SaveWorkbook(xls::TextTable(Table{{"first", "workbook"}}), "x", path);
  // One column and two rows against the first save's two columns and one row, so anything left of
  // the first would show in the dimensions.
  const xls::TextTable second(Table{{"second"}, {"二番目"}});
  xls::SaveWorkbook(second, "x", path);
  const auto book = ReadWorkbook(path);
  ASSERT_TRUE(book);
  ExpectCells(*book, second);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(XlsWriter, SheetNamesAreMadeAcceptable) {
  const struct {
    QString wanted;
    QString name;
  } cases[] = {
      {"報告", "報告"},
      {"a/b\\c:d?e*f[g]", "a_b_c_d_e_f_g_"},
      {"", "Sheet1"},
      {"''", "Sheet1"},
      {"'quoted'", "quoted"},
      {QString(40, 'n'), QString(31, 'n')},
      {QString(30, 'n') + "😀", QString(30, 'n')},
      {"tab\there", "tab_here"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xls::SheetName(c.wanted), c.name) << c.wanted.toStdString();
  }
}

// --- The grid's own save ------------------------------------------------------------------------

// The XF of every text cell by position, and the hidden rows and columns, from the records.
struct SheetLook {
  std::map<std::pair<int, int>, uint16_t> cellXf;
  std::vector<std::pair<uint16_t, uint8_t>> xfs;  // font, horizontal alignment
  std::vector<uint16_t> fontWeights;
  std::set<int> hiddenRows;
  std::set<int> hiddenCols;
  // Font number 4 is skipped in this format, so from 5 on a number is one ahead of its place in
  // the list: font 5 is fontWeights[4]. Ask only for cells with text, since at() throws for the
  // others.
  bool Bold(int r, int c) const {
    const uint16_t font = xfs.at(cellXf.at({r, c})).first;
    return fontWeights.at(font < 4 ? font : font - 1) == 700;
  }
  uint8_t Align(int r, int c) const { return xfs.at(cellXf.at({r, c})).second; }
};

// XF and font numbers are places in the order of the records, so both lists are filled just as the
// records come. One column record can cover a range of columns, hence the loop from first to last.
SheetLook LookOf(const QByteArray& file) {
  SheetLook look;
  for (const BiffRecord& r : RecordsOf(file)) {
    if (r.id == 0x0031) look.fontWeights.push_back(U16(r.data, 6));
    if (r.id == 0x00E0) look.xfs.push_back({U16(r.data, 0), uint8_t(r.data[6] & 7)});
    if (r.id == 0x00FD) look.cellXf[{U16(r.data, 0), U16(r.data, 2)}] = U16(r.data, 4);
    if (r.id == 0x0208 && (U32(r.data, 12) & 0x20)) look.hiddenRows.insert(U16(r.data, 0));
    if (r.id == 0x007D && (U16(r.data, 8) & 1)) {
      for (int c = U16(r.data, 0); c <= U16(r.data, 2); ++c) look.hiddenCols.insert(c);
    }
  }
  return look;
}

TEST(XlsWriter, GridSavesFixedAndHiddenCellsWithTheirLook) {
  FlexGrid grid;
  grid.SetRows(6);
  grid.SetCols(4);
  Table texts(6, std::vector<QString>(4));
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      texts[r][c] = r == 0 ? QString("見出し%1").arg(c) : QString("%1-%2").arg(r).arg(c);
      // One empty text inside the grid, which has to read back as an empty cell.
      if (r == 4 && c == 2) texts[r][c].clear();
      grid.SetTextMatrix(r, c, texts[r][c]);
    }
  }
  // Hiding must not drop any text: `texts` still includes row 3 and column 1, and ExpectCells
  // checks them as well.
  grid.SetRowHidden(3, true);
  grid.SetColHidden(1, true);
  grid.SetCellFontBold(0, 0, 0, 3, true);
  grid.SetColAlignment(3, Qt::AlignRight);
  // Set on one cell in a column without an alignment of its own, to show that a single cell's
  // setting reaches the file.
  grid.SetCellAlignment(2, 2, Qt::AlignHCenter);

  QTemporaryDir dir;
  const QString path = dir.filePath("表示出力_02.xls");
  grid.SaveAsExcel(path, "分析");
  const auto book = ReadWorkbook(path);
  ASSERT_TRUE(book);
  ExpectCells(*book, xls::TextTable(texts));
  EXPECT_EQ(book->sheetName, "分析");

  const SheetLook look = LookOf(ReadAll(path));
  EXPECT_EQ(look.hiddenRows, std::set<int>{3});
  EXPECT_EQ(look.hiddenCols, std::set<int>{1});
  const struct {
    int row, col;
    bool bold;
    uint8_t align;  // 0 general, 2 centre, 3 right
  } cells[] = {
      {0, 0, true, 0},  {0, 3, true, 0},  // a header keeps the column's alignment out
      {1, 0, false, 0}, {1, 3, false, 3}, {2, 2, false, 2}, {5, 1, false, 0},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(look.Bold(c.row, c.col), c.bold) << c.row << "," << c.col;
    EXPECT_EQ(look.Align(c.row, c.col), c.align) << c.row << "," << c.col;
  }
}

}  // namespace
