#include "print/pdf_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "print/pdf_document.h"

namespace {

struct FontRequest {
  const char* family;
  cairo_font_weight_t weight;
};

constexpr std::array<FontRequest, 3> kRequests = {{
    {kMonospacedFont, CAIRO_FONT_WEIGHT_NORMAL},
    {kDrawingFont, CAIRO_FONT_WEIGHT_NORMAL},
    {kDrawingFont, CAIRO_FONT_WEIGHT_BOLD},
}};

struct FontFile {
  std::string path;
  int index = 0;
};

// The file cairo's own family look-up opens: the family, upright, at the
// weight, through the configuration's substitutions.
std::optional<FontFile> matchedFile(const FontRequest& request) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family));
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      request.weight == CAIRO_FONT_WEIGHT_BOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontFile> file;
  FcChar8* path = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    file = FontFile{reinterpret_cast<const char*>(path), index};
  }
  FcPatternDestroy(match);
  return file;
}

// Looked up once for the whole run.
const std::optional<FontFile>& fontFile(PdfFont font) {
  static const std::array<std::optional<FontFile>, 3> files = [] {
    std::array<std::optional<FontFile>, 3> found;
    for (std::size_t i = 0; i < kRequests.size(); ++i) found[i] = matchedFile(kRequests[i]);
    return found;
  }();
  return files[static_cast<std::size_t>(font)];
}

// A FreeType library of its own for each face: FreeType lets a face be used
// by one thread at a time, and a library's faces be opened and closed by one.
struct OwnFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

void closeOwnFace(void* data) {
  auto* own = static_cast<OwnFace*>(data);
  if (own->face) FT_Done_Face(own->face);
  if (own->library) FT_Done_FreeType(own->library);
  delete own;
}

const cairo_user_data_key_t kOwnFaceKey{};

// The face, or nothing.
cairo_font_face_t* openFace(const FontFile& file) {
  auto* own = new OwnFace;
  if (FT_Init_FreeType(&own->library) != 0 || FT_New_Face(own->library, file.path.c_str(), file.index, &own->face) != 0) {
    closeOwnFace(own);
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(own->face, 0);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
      cairo_font_face_set_user_data(face, &kOwnFaceKey, own, closeOwnFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    closeOwnFace(own);
    return nullptr;
  }
  return face;
}

// The faces opened so far, each lent to one document at a time and kept
// open for the whole run: cairo knows a face by the address of its FreeType
// face, and a face closed while cairo still held fonts of it could come back
// at that address as another document's, shared unlocked between threads.
class FacePool {
 public:
  // A face no document holds, opened if there is none; nothing when the
  // font cannot be opened.
  cairo_font_face_t* lend(PdfFont font) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      std::vector<cairo_font_face_t*>& idle = idle_[static_cast<std::size_t>(font)];
      if (!idle.empty()) {
        cairo_font_face_t* face = idle.back();
        idle.pop_back();
        return face;
      }
    }
    const std::optional<FontFile>& file = fontFile(font);
    return file ? openFace(*file) : nullptr;
  }
  void giveBack(PdfFont font, cairo_font_face_t* face) {
    std::lock_guard<std::mutex> hold(lock_);
    idle_[static_cast<std::size_t>(font)].push_back(face);
  }

 private:
  std::mutex lock_;
  std::array<std::vector<cairo_font_face_t*>, 3> idle_;
};

// Never destroyed: the faces stay open, and reachable, to the end.
FacePool& facePool() {
  static FacePool& pool = *new FacePool;
  return pool;
}

}  // namespace

PdfFonts::~PdfFonts() {
  for (std::size_t i = 0; i < std::size(faces); ++i)
    if (faces[i]) facePool().giveBack(static_cast<PdfFont>(i), faces[i]);
}

void setPdfFont(cairo_t* cr, PdfFonts& fonts, PdfFont font) {
  cairo_font_face_t*& face = fonts.faces[static_cast<std::size_t>(font)];
  if (!face && font == PdfFont::Monospaced) face = facePool().lend(font);
  if (face) {
    cairo_set_font_face(cr, face);
    return;
  }
  const FontRequest& request = kRequests[static_cast<std::size_t>(font)];
  cairo_select_font_face(cr, request.family, CAIRO_FONT_SLANT_NORMAL, request.weight);
}
