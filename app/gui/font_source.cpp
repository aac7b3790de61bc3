/*
 * Collects the faces and font heights of a device in two passes and hands them to BuildFontList.
 * The first pass lists the faces; the second asks for the fonts of those the first left without
 * any, which are the raster ones.
 */
#include "app/gui/font_source.h"

#include <utility>
#include <vector>

#include "platform/base/show_message.h"
#include "platform/gdi/text.h"
#include "tools/current_font.h"
#include "tools/font_list.h"

namespace tessaly {
namespace {

// A scalable face offers every height, so its first font says all the list
// needs; only raster faces are asked for their fonts one by one.
int CollectFace(const LOGFONT* font, const TEXTMETRIC*, int fontType, void* data) {
  auto& faces = *static_cast<std::vector<SourceFace>*>(data);
  SourceFace face;
  face.name = font->lfFaceName.data();
  face.pitchAndFamily = font->lfPitchAndFamily;
  face.charSet = font->lfCharSet;
  // The single entry makes the list non-empty, which is how the second pass knows to skip this
  // face.
  if (!(fontType & RASTER_FONTTYPE)) face.fonts.push_back(SourceFont{false, font->lfHeight});
  faces.push_back(std::move(face));
  // A nonzero result keeps EnumFonts going; zero would stop it after this face.
  return 1;
}

int CollectFont(const LOGFONT* font, const TEXTMETRIC*, int fontType, void* data) {
  auto& face = *static_cast<SourceFace*>(data);
  face.fonts.push_back(SourceFont{(fontType & RASTER_FONTTYPE) != 0, font->lfHeight});
  return 1;
}

DeviceFontMetrics DefaultFontMetrics(HDC ic) {
  TEXTMETRIC tm;
  DeviceFontMetrics metrics;
  if (!GetTextMetrics(ic, &tm)) return metrics;
  metrics.weight = tm.tmWeight;
  metrics.italic = tm.tmItalic;
  metrics.underline = tm.tmUnderlined;
  metrics.strikeOut = tm.tmStruckOut;
  metrics.charSet = tm.tmCharSet;
  metrics.pitchAndFamily = tm.tmPitchAndFamily;
  return metrics;
}

}  // namespace

bool BuildFontListFromDevice(HDC ic) {
  std::vector<SourceFace> faces;
  EnumFonts(ic, nullptr, CollectFace, &faces);
  if (faces.empty()) return false;
  // The vector no longer grows here, so the address of a face stays valid while CollectFont
  // appends to it.
  for (SourceFace& face : faces)
    if (face.fonts.empty()) EnumFonts(ic, face.name.c_str(), CollectFont, &face);
  const FontListBuild build = BuildFontList(faces, DefaultFontMetrics(ic));
  ShowMessage(build.message);
  return build.built;
}

}  // namespace tessaly
