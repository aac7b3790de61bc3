// EnumFonts over the fonts the system has.
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/gdi/gdi_font_qt.h"
#include "platform/gdi/text.h"

namespace tessaly {
namespace {

// The core Windows faces listed when their substitute is installed.
constexpr const char* kListedAliases[] = {"Arial", "Courier New", "Times New Roman"};

// The system code page gets the first say, then Latin, then Symbol. A family covering both
// Japanese and Latin is SHIFTJIS_CHARSET under code page 932 but ANSI_CHARSET under a code page
// not in the switch. A family without the code page's script breaks out to the Latin test.
uint8_t CharSetOf(const QString& family) {
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  auto has = [&](QFontDatabase::WritingSystem w) { return systems.contains(w); };
  switch (AnsiCodePage()) {
    case 932: if (has(QFontDatabase::Japanese)) return SHIFTJIS_CHARSET; break;
    case 936: if (has(QFontDatabase::SimplifiedChinese)) return GB2312_CHARSET; break;
    case 949: if (has(QFontDatabase::Korean)) return HANGEUL_CHARSET; break;
    case 950: if (has(QFontDatabase::TraditionalChinese)) return CHINESEBIG5_CHARSET; break;
    default: break;
  }
  if (has(QFontDatabase::Latin)) return ANSI_CHARSET;
  if (has(QFontDatabase::Symbol)) return SYMBOL_CHARSET;
  // MetricsOf turns this value into ANSI_CHARSET, so for such a family the callback's LOGFONT and
  // TEXTMETRIC carry different character sets.
  return DEFAULT_CHARSET;
}

struct Face {
  std::string name;     // as listed
  QString family;       // installed family behind it
};

// Installed families come first, in Qt's order, and the aliases are appended after them. Both
// kinds keep the name to report apart from the family that Qt is asked about.
std::vector<Face> Faces() {
  std::vector<Face> faces;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    faces.push_back({EncodeAnsi(family.toStdU16String()), family});
  }
  for (const char* alias : kListedAliases) {
    ResolvedFace r = ResolveFace(alias, 0);
    // ResolveFace hands back the alias itself when the substitute or a real face of that name is
    // installed. Otherwise it reports its default family, which differs from the alias.
    if (r.reported != alias) continue;  // substitute missing
    // A really installed Arial is already in the list from the first loop, so this test keeps it
    // from being listed twice.
    bool present = std::any_of(faces.begin(), faces.end(), [&](const Face& f) {
      return QString::fromStdString(f.name).compare(alias, Qt::CaseInsensitive) == 0;
    });
    if (!present) faces.push_back({alias, r.family});
  }
  return faces;
}

// Metrics of a face at a given LOGFONT, through the ordinary font path.
TEXTMETRIC MetricsFor(const LOGFONT& lf, int dpi) {
  // The font object is a temporary without a handle. Realize returns a reference to a shared
  // realisation, and returning the metrics by value copies them out of it.
  FontObject object{lf, nullptr};
  return Realize(object, dpi).metrics;
}

// The LOGFONT carries the listed name, not the installed family, so a font created from it goes
// through the same substitution again.
LOGFONT LogFontFor(const Face& face, int height, int weight, bool italic, bool fixed) {
  LOGFONT lf;
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = CharSetOf(face.family);
  ResolvedFace r = ResolveFace(face.name, 0);
  // Pitch sits in the low bits and family in the high nibble: a fixed face in FF_MODERN gives 0x01
  // | 0x30 = 0x31, a variable one in FF_SWISS gives 0x02 | 0x20 = 0x22.
  lf.lfPitchAndFamily = static_cast<uint8_t>((fixed ? FIXED_PITCH : VARIABLE_PITCH) | r.family4);
  lf.lfOutPrecision = 3;  // stroke precision, as scalable fonts report it
  lf.lfClipPrecision = 2;
  lf.lfQuality = 1;
  SetFaceName(lf, face.name);
  return lf;
}

struct FontStyle {
  int weight;
  bool italic;
};

// One entry per installed style of a scalable face (regular, bold, italic, bold italic).
std::vector<FontStyle> StylesOf(const QString& family) {
  std::vector<FontStyle> styles;
  for (const QString& style : QFontDatabase::styles(family)) {
    FontStyle s{QFontDatabase::weight(family, style), QFontDatabase::italic(family, style)};
    // Qt's weights are compared directly with the FW_ values, and only 400 and 700 pass. Light,
    // medium or semibold styles get no entry of their own.
    if (s.weight != FW_NORMAL && s.weight != FW_BOLD) continue;
    // Differently named styles can share weight and slant, for example a normal and a condensed
    // bold, and they yield one entry.
    bool dup = std::any_of(styles.begin(), styles.end(), [&](const FontStyle& o) {
      return o.weight == s.weight && o.italic == s.italic;
    });
    if (!dup) styles.push_back(s);
  }
  // A family with neither weight, such as one that has only a light style, still gets one regular
  // entry, so the caller is called at least once.
  if (styles.empty()) styles.push_back({FW_NORMAL, false});
  // The resulting order is regular, italic, bold, bold italic, because false sorts before true
  // within a weight.
  std::sort(styles.begin(), styles.end(), [](const FontStyle& a, const FontStyle& b) {
    return a.weight != b.weight ? a.weight < b.weight : a.italic < b.italic;
  });
  return styles;
}

}  // namespace

// Without a face name the callback runs once per listed face; with one it runs per style of a
// scalable face or per size of a raster face. The result is the callback's last return value, or 0
// when no call was made. The structures passed are locals, valid only during the call.
int EnumFonts(HDC dc, const char* face, FONTENUMPROC callback, void* data) {
  DeviceContext* c = ContextOf(dc);
  if (!c || !callback) return 0;
  const int dpi = c->caps.logPixelsY;
  // Negative, so Realize takes it as the em: at 96 dots per inch this is -16, at 120 it is -20.
  const int nominal = -static_cast<int>(std::lround(12.0 * dpi / 72));  // 12 points
  std::vector<Face> faces = Faces();
  int result = 0;
  if (!face) {
    for (const Face& f : faces) {
      bool fixed = QFontDatabase::isFixedPitch(f.family);
      bool scalable = QFontDatabase::isSmoothlyScalable(f.family);
      LOGFONT lf = LogFontFor(f, nominal, FW_NORMAL, false, fixed);
      TEXTMETRIC tm = MetricsFor(lf, dpi);
      // This has to follow MetricsFor, which needs the em request. The callback then sees the
      // positive cell height: an ascent of 14 and a descent of 4 turn -16 into 18.
      lf.lfHeight = tm.tmHeight;
      result = callback(&lf, &tm, scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
      if (result == 0) break;
    }
    return result;
  }
  auto it = std::find_if(faces.begin(), faces.end(), [&](const Face& f) {
    return QString::fromStdString(f.name).compare(QString::fromStdU16String(DecodeAnsi(face)), Qt::CaseInsensitive) == 0;
  });
  if (it == faces.end()) return 0;
  const bool fixed = QFontDatabase::isFixedPitch(it->family);
  if (QFontDatabase::isSmoothlyScalable(it->family)) {
    for (const FontStyle& s : StylesOf(it->family)) {
      LOGFONT lf = LogFontFor(*it, nominal, s.weight, s.italic, fixed);
      TEXTMETRIC tm = MetricsFor(lf, dpi);
      lf.lfHeight = tm.tmHeight;
      result = callback(&lf, &tm, TRUETYPE_FONTTYPE, data);
      if (result == 0) break;
    }
    return result;
  }
  // A raster face: one font per available size (points at the device's resolution -> cell pixels).
  for (int points : QFontDatabase::pointSizes(it->family)) {
    // 10 points at 96 dots per inch is 13.33, so the face is asked for with an em of 13 pixels.
    int pixels = static_cast<int>(std::lround(points * dpi / 72.0));
    LOGFONT lf = LogFontFor(*it, -pixels, FW_NORMAL, false, fixed);
    TEXTMETRIC tm = MetricsFor(lf, dpi);
    // MetricsOf sets both bits for whatever font it measures, so they are cleared here for a
    // raster face.
    tm.tmPitchAndFamily &= static_cast<uint8_t>(~(TMPF_TRUETYPE | TMPF_VECTOR));
    lf.lfHeight = tm.tmHeight;
    result = callback(&lf, &tm, RASTER_FONTTYPE, data);
    if (result == 0) break;
  }
  return result;
}

}  // namespace tessaly
