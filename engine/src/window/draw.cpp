// Drawing a frame with OpenGL 2.1 (fixed function): the 3D scene through the
// main camera, lit with the material colours and fogged, then the canvases.
#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "../render_internal.h"
#include "../ui_internal.h"
#include "window_internal.h"

namespace engine::window {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// ---- unit meshes ------------------------------------------------------------------

struct Mesh {
  // Both lists grow together in Add, so one index reaches a vertex and its normal.
  std::vector<float> pos, normal;  // 3 floats a vertex, triangles
  void Add(const Vector3& p, const Vector3& n) {
    pos.insert(pos.end(), {p.x, p.y, p.z});
    normal.insert(normal.end(), {n.x, n.y, n.z});
  }
  void Tri(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& na, const Vector3& nb,
           const Vector3& nc) {
    Add(a, na);
    Add(b, nb);
    Add(c, nc);
  }
  // The corners must go round the edge in order, since the split runs along the diagonal from a to
  // c.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& n) {
    Tri(a, b, c, n, n, n);
    Tri(a, c, d, n, n, n);
  }
  int count() const { return static_cast<int>(pos.size() / 3); }
};

// Builds a cube of side 1 around the origin, two triangles a face. Vertices are not shared between
// faces, so each face keeps its own flat normal.
Mesh MakeBox() {
  Mesh m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = -1; side <= 1; side += 2) {
      Vector3 n(0), u(0), v(0);
      n[axis] = static_cast<float>(side);
      // The other two axes follow cyclically: for axis 2 (z), u runs along x and v along y.
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      const Vector3 c = n * h;
      m.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

// A surface of revolution about y: profile points (radius, y) with their normals (nr, ny).
Mesh Revolve(const std::vector<std::tuple<float, float, float, float>>& profile, int slices) {
  Mesh m;
  // Two neighbouring profile points make a band of slices * 6 vertices. MakeCylinder cuts its caps
  // out by this count, so a change here must be carried over there.
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const auto [r0, y0, nr0, ny0] = profile[i];
    const auto [r1, y1, nr1, ny1] = profile[i + 1];
    for (int s = 0; s < slices; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
      const float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(slices);
      auto P = [](float r, float y, float a) { return Vector3(r * std::cos(a), y, r * std::sin(a)); };
      auto N = [](float nr, float ny, float a) { return Vector3(nr * std::cos(a), ny, nr * std::sin(a)); };
      m.Tri(P(r0, y0, a0), P(r1, y1, a0), P(r1, y1, a1), N(nr0, ny0, a0), N(nr1, ny1, a0), N(nr1, ny1, a1));
      m.Tri(P(r0, y0, a0), P(r1, y1, a1), P(r0, y0, a1), N(nr0, ny0, a0), N(nr1, ny1, a1), N(nr0, ny0, a1));
    }
  }
  return m;
}

// The offsets move the upper and lower halves apart. Zero for both gives a sphere; radius 0.5 with
// offsets 0.5 and -0.5 gives a capsule that reaches from y = 1 to y = -1.
Mesh MakeSphere(float radius, float yOffsetTop, float yOffsetBottom, int rings) {
  std::vector<std::tuple<float, float, float, float>> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 top .. pi bottom
    // On a unit circle the point is also its normal, so the same sine and cosine serve both; the
    // offset shifts only the position.
    const float nr = std::sin(t), ny = std::cos(t);
    const float off = ny >= 0 ? yOffsetTop : yOffsetBottom;
    profile.emplace_back(radius * nr, radius * ny + off, nr, ny);
    if (i * 2 == rings && yOffsetTop != yOffsetBottom) profile.emplace_back(radius, yOffsetBottom, 1.0f, 0.0f);
  }
  return Revolve(profile, 20);
}

// Radius 0.5, from y = -1 to 1. The rim needs separate vertices for side and caps, because the
// side's normals point outwards and the caps' point up or down.
Mesh MakeCylinder() {
  Mesh m = Revolve({{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, 20);
  const Mesh caps = Revolve({{0, 1, 0, 1}, {0.5f, 1, 0, 1}, {0.5f, -1, 0, -1}, {0, -1, 0, -1}}, 20);
  // Only the two flat rings of `caps` (its middle band repeats the side).
  const int band = 20 * 6;
  // A band has 120 vertices, so 360 floats. The three bands of caps hold 1080, of which the first
  // and last 360 are copied.
  m.pos.insert(m.pos.end(), caps.pos.begin(), caps.pos.begin() + band * 3);
  m.normal.insert(m.normal.end(), caps.normal.begin(), caps.normal.begin() + band * 3);
  m.pos.insert(m.pos.end(), caps.pos.end() - band * 3, caps.pos.end());
  m.normal.insert(m.normal.end(), caps.normal.end() - band * 3, caps.normal.end());
  return m;
}

// The plane is 10 by 10 units, flat in x and z; the quad is 1 by 1, upright in x and y.
Mesh MakeQuad(bool plane) {
  Mesh m;
  if (plane) m.Quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
  else m.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return m;
}

void LoadMatrix(const glm::mat4& m) { glLoadMatrixf(glm::value_ptr(m)); }
void MultMatrix(const glm::mat4& m) { glMultMatrixf(glm::value_ptr(m)); }
void SetColor(const Color& c, float alpha = 1) { glColor4f(c.r, c.g, c.b, c.a * alpha); }
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Init takes the first of these that opens, so the order is the order of preference.
const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

// Holds the unit meshes and the caches of fonts, texts and pictures. The caches own their textures
// and fonts and fill on first use while drawing.
struct FrameDrawer::Impl {
  Mesh box = MakeBox(), sphere = MakeSphere(0.5f, 0, 0, 12), capsule = MakeSphere(0.5f, 0.5f, -0.5f, 12),
       cylinder = MakeCylinder(), quad = MakeQuad(false), plane = MakeQuad(true);
  std::string fontFile;
  // A size that failed to open is stored as null, so it is not tried again.
  std::map<int, TTF_Font*> fonts;  // by pixel size
  struct TextTexture {
    GLuint tex = 0;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
  };
  // The key holds everything that changes the rendered pixels except colour. Texts are rendered
  // white and coloured when drawn, so a fading text keeps its texture.
  std::map<std::tuple<int, int, int, std::string>, TextTexture> texts;  // size, style, wrap, text
  struct Picture {
    GLuint tex = 0;
    // Set on the first attempt, whether or not it worked, so a missing file is read and warned
    // about once and not in each frame.
    bool tried = false;
  };
  std::map<std::string, Picture> pictures;
  int64_t frame = 0;
  bool warnedFont = false;

  // Deleting textures needs the OpenGL context to be current, and closing fonts needs SDL_ttf to
  // be running, so the drawer must go before both.
  ~Impl() {
    for (auto& [k, t] : texts) glDeleteTextures(1, &t.tex);
    for (auto& [k, p] : pictures)
      if (p.tex) glDeleteTextures(1, &p.tex);
    for (auto& [size, f] : fonts) TTF_CloseFont(f);
  }

  const Mesh* MeshOf(PrimitiveMesh m) const {
    switch (m) {
      case PrimitiveMesh::Box: return &box;
      case PrimitiveMesh::Sphere: return &sphere;
      case PrimitiveMesh::Capsule: return &capsule;
      case PrimitiveMesh::Cylinder: return &cylinder;
      case PrimitiveMesh::Quad: return &quad;
      case PrimitiveMesh::Plane: return &plane;
      case PrimitiveMesh::None: break;
    }
    // None gives null, which sends Draw3D on to the renderer's model and makes it skip a model
    // part.
    return nullptr;
  }

  // The vertex and normal arrays must be enabled by the caller. OpenGL reads straight from the
  // vectors during the draw call; a stride of 0 means tightly packed.
  static void DrawMesh(const Mesh& m) {
    glVertexPointer(3, GL_FLOAT, 0, m.pos.data());
    glNormalPointer(GL_FLOAT, 0, m.normal.data());
    glDrawArrays(GL_TRIANGLES, 0, m.count());
  }

  static Color SlotColor(const std::vector<MaterialRef>& slots, int i) {
    if (slots.empty()) return Color::white();
    // An index outside the list uses the nearest slot: with two materials, part index 5 takes the
    // second. No slots, or an empty one, gives white.
    const Material* m = slots[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(slots.size()) - 1))].get();
    return m ? m->color() : Color::white();
  }

  // Must run after the view matrix is loaded, because OpenGL transforms light positions and
  // directions by the modelview matrix current at the time of the call.
  void SetupLights() {
    const RenderSettingsState& rs = Renders().settings;
    const float ai = rs.ambientIntensity;
    const GLfloat ambient[4] = {rs.ambientSky.r * ai, rs.ambientSky.g * ai, rs.ambientSky.b * ai, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    int n = 0;
    for (Light* l : Renders().lights) {
      // Fixed-function OpenGL guarantees eight lights. Inactive ones are passed over without using
      // up a slot, so the first eight active lights count.
      if (n == 8) break;
      if (!l->isActiveAndEnabled()) continue;
      const GLenum id = GL_LIGHT0 + static_cast<GLenum>(n++);
      glEnable(id);
      const GLfloat diffuse[4] = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
      const GLfloat none[4] = {0, 0, 0, 1};
      glLightfv(id, GL_DIFFUSE, diffuse);
      // Ambient light comes from the light model alone; a share for each light would brighten the
      // scene with their number.
      glLightfv(id, GL_AMBIENT, none);
      glLightfv(id, GL_SPECULAR, none);
      const Vector3 p = l->transform()->position(), f = l->transform()->forward();
      if (l->type == LightType::Directional) {
        // A fourth component of 0 makes this a direction. It points towards the light, hence the
        // negated forward vector.
        const GLfloat dir[4] = {-f.x, -f.y, -f.z, 0};
        glLightfv(id, GL_POSITION, dir);
        // Light state persists between frames, and this slot may have held a spot before, so the
        // cone is reset; 180 means no cone.
        glLightf(id, GL_SPOT_CUTOFF, 180);
      } else {
        const GLfloat pos[4] = {p.x, p.y, p.z, 1};
        glLightfv(id, GL_POSITION, pos);
        glLightf(id, GL_CONSTANT_ATTENUATION, 1);
        // Sets the fall-off from the range: for range 10 the factor is 25 / 100 = 0.25, so at
        // distance 10 the light is down to 1 / (1 + 0.25 * 100), about 4%. A range of 0 or less
        // means no fall-off.
        glLightf(id, GL_QUADRATIC_ATTENUATION, l->range > 0 ? 25.0f / (l->range * l->range) : 0);
        if (l->type == LightType::Spot) {
          const GLfloat dir[3] = {f.x, f.y, f.z};
          glLightfv(id, GL_SPOT_DIRECTION, dir);
          // OpenGL measures the cut-off from the axis to the edge of the cone, so the full angle
          // is halved; it accepts 0 to 90 here.
          glLightf(id, GL_SPOT_CUTOFF, std::clamp(l->spotAngle * 0.5f, 0.0f, 90.0f));
        } else {
          glLightf(id, GL_SPOT_CUTOFF, 180);
        }
      }
    }
    // Slots lit in an earlier frame would otherwise go on shining.
    for (int i = n; i < 8; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
  }

  static void SetupFog() {
    const RenderSettingsState& rs = Renders().settings;
    // Fog is switched off explicitly because an earlier frame may have left it on.
    if (!rs.fog) {
      glDisable(GL_FOG);
      return;
    }
    glEnable(GL_FOG);
    const GLfloat c[4] = {rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, rs.fogColor.a};
    glFogfv(GL_FOG_COLOR, c);
    switch (rs.fogMode) {
      case FogMode::Linear:
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, rs.fogStart);
        glFogf(GL_FOG_END, rs.fogEnd);
        break;
      case FogMode::Exponential:
        glFogi(GL_FOG_MODE, GL_EXP);
        glFogf(GL_FOG_DENSITY, rs.fogDensity);
        break;
      case FogMode::ExponentialSquared:
        glFogi(GL_FOG_MODE, GL_EXP2);
        glFogf(GL_FOG_DENSITY, rs.fogDensity);
        break;
    }
  }

  // Draws the scene in the camera's part of the window, then puts back the full viewport and turns
  // off lighting, fog and depth testing, so the canvases start from plain state.
  void Draw3D(Camera* cam, int width, int height) {
    const Vector4 r = cam->pixelRect();
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
    glMatrixMode(GL_PROJECTION);
    LoadMatrix(cam->projectionMatrix());
    glMatrixMode(GL_MODELVIEW);
    LoadMatrix(cam->worldToCameraMatrix());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    // Scaled objects scale their normals too, which would change their brightness; this brings the
    // normals back to length 1.
    glEnable(GL_NORMALIZE);
    // Lets glColor set the material, so SetColor keeps working while lighting is on.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    SetupLights();
    SetupFog();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (engine::Renderer* base : Renders().renderers) {
      auto* mr = dynamic_cast<MeshRenderer*>(base);
      if (!mr || !mr->isActiveAndEnabled()) continue;
      // The view matrix lies under the object's matrix on the stack; the matching pop brings it
      // back for the next renderer.
      glPushMatrix();
      MultMatrix(mr->transform()->localToWorldMatrix());
      const std::vector<MaterialRef>& slots = mr->materialSlots();
      // A primitive wins over a model. It uses only the first material slot, while model parts
      // choose their slot by index.
      if (const Mesh* m = MeshOf(mr->primitive())) {
        SetColor(SlotColor(slots, 0));
        DrawMesh(*m);
      } else if (auto model = mr->model()) {
        for (const ModelPart& part : model->parts) {
          glPushMatrix();
          // Read from the right: the part is scaled, turned and then moved, all within the
          // renderer's own space.
          MultMatrix(glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation) *
                     glm::scale(glm::mat4(1.0f), part.scale));
          SetColor(SlotColor(slots, part.material));
          if (const Mesh* pm = MeshOf(part.mesh)) DrawMesh(*pm);
          glPopMatrix();
        }
      }
      glPopMatrix();
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    // The points below have no normals, so lighting goes off and they show their plain colour. The
    // depth test stays on, so solid objects can still hide them.
    glDisable(GL_LIGHTING);
    // Playing particle effects: a small burst of their start colour.
    glPointSize(std::max(2.0f, static_cast<float>(height) / 120.0f));
    glBegin(GL_POINTS);
    for (ParticleSystem* ps : Renders().particles) {
      if (!ps->isEmitting() || !ps->gameObject()->activeInHierarchy()) continue;
      const Vector3 c = ps->transform()->position();
      const float t = ps->time();
      SetColor(ps->startColor);
      for (int i = 0; i < 8; ++i) {
        // Eight points stand 45 degrees apart, and the ring turns by 3 radians per unit of time.
        const float a = 2 * kPi * static_cast<float>(i) / 8 + t * 3;
        // The radius grows from 0.09 to 0.39 times startSize and jumps back twice per unit of
        // time.
        const float d = 0.3f * ps->startSize * (0.3f + std::fmod(t * 2, 1.0f));
        glVertex3f(c.x + d * std::cos(a), c.y + d * std::sin(a), c.z);
      }
    }
    glEnd();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
  }

  // ---- pictures and texts ------------------------------------------------------

  static GLuint Upload(SDL_Surface* s) {
    // On little-endian machines this format lies in memory as R, G, B, A, the byte order
    // glTexImage2D is told to expect below. The caller keeps and frees its own surface.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // SDL may pad its rows, so OpenGL is given the row length in pixels, at 4 bytes a pixel. It is
    // global state and is reset after the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(rgba);
    return tex;
  }

  // Returns 0 when there is no picture, and DrawImage then draws the plain colour.
  GLuint PictureOf(const SpriteInfo& s) {
    if (s.file.empty()) return 0;
    Picture& p = pictures[s.file];
    if (!p.tried) {
      p.tried = true;
      // BMP pictures load with SDL itself; other formats show the sprite's colour.
      const std::string path = Resources::Root() + "/" + s.file;
      if (SDL_Surface* surf = SDL_LoadBMP(path.c_str())) {
        p.tex = Upload(surf);
        SDL_FreeSurface(surf);
      } else {
        log::Warn("sprite picture " + path + " cannot be read (" + SDL_GetError() + "); drawing its colour");
      }
    }
    return p.tex;
  }

  TTF_Font* FontOf(int px) {
    // The limits bound the font sizes in use; requests outside them share the font of the nearest
    // limit.
    px = std::clamp(px, 4, 400);
    if (auto it = fonts.find(px); it != fonts.end()) return it->second;
    TTF_Font* f = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), px);
    fonts[px] = f;
    return f;
  }

  // The returned pointer leads into the map and stays valid until the entry is evicted, which Draw
  // does only after the canvases are done. Null means no font or a failed render, and a failed
  // render is not cached.
  const TextTexture* TextOf(const std::string& text, int px, FontStyle style, int wrap) {
    auto key = std::make_tuple(px, static_cast<int>(style), wrap, text);
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* font = FontOf(px);
    if (!font) return nullptr;
    int s = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
    // The font object is shared by all styles of its size, so the style must be set before each
    // render.
    TTF_SetFontStyle(font, s);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surf = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
                                 : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surf) return nullptr;
    TextTexture t;
    t.tex = Upload(surf);
    t.w = surf->w;
    t.h = surf->h;
    t.lastUsed = frame;
    SDL_FreeSurface(surf);
    return &(texts[key] = t);
  }

  void EvictTexts() {
    // Sweeps only every 120th frame. A text last used in frame 119 goes in frame 240 (121 > 120);
    // one last used in frame 120 stays until the next sweep.
    if (frame % 120 != 0) return;
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > 120) {
        glDeleteTextures(1, &it->second.tex);
        // erase returns the next entry; the iterator to the removed one can no longer be advanced.
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- widgets ------------------------------------------------------------------

  static void TexturedQuad(GLuint tex, const Vector2& lo, const Vector2& hi) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBegin(GL_QUADS);
    // SDL stores the top row first, so texture coordinate 1 belongs to the bottom edge of the
    // quad.
    glTexCoord2f(0, 1);
    glVertex2f(lo.x, lo.y);
    glTexCoord2f(1, 1);
    glVertex2f(hi.x, lo.y);
    glTexCoord2f(1, 0);
    glVertex2f(hi.x, hi.y);
    glTexCoord2f(0, 0);
    glVertex2f(lo.x, hi.y);
    glEnd();
    glDisable(GL_TEXTURE_2D);
  }

  // A point of the rectangle spanned by corners c (bl, tl, tr, br) at fractions (u, v).
  static Vector2 At(const Vector2 c[4], float u, float v) {
    // Interpolates along the bottom and top edges first and then between them, so a rotated
    // rectangle works as well as an upright one.
    const Vector2 bottom = c[0] + (c[3] - c[0]) * u, top = c[1] + (c[2] - c[1]) * u;
    return bottom + (top - bottom) * v;
  }

  static void DrawImage(const Image* img, const UIDrawItem& d, GLuint tex, bool circle) {
    const Vector2* c = d.corners;
    // The fill amount counts only for the Filled type; other images are drawn whole.
    const float fill = img->type == ImageType::Filled ? img->fillAmount() : 1.0f;
    if (fill <= 0) return;
    if (circle) {
      glBegin(GL_TRIANGLE_FAN);
      glVertex2fv(glm::value_ptr(At(c, 0.5f, 0.5f)));
      // The last step repeats the first angle to close the fan. Going through At makes it an
      // ellipse in a rectangle that is not square.
      for (int i = 0; i <= 32; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 32;
        const Vector2 p = At(c, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        glVertex2fv(glm::value_ptr(p));
      }
      glEnd();
      return;
    }
    if (img->type != ImageType::Filled || fill >= 1 ||
        img->fillMethod == FillMethod::Horizontal || img->fillMethod == FillMethod::Vertical) {
      float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
      if (img->type == ImageType::Filled && img->fillMethod == FillMethod::Horizontal) {
        // With fill 0.25 and origin 1 the visible part runs from u = 0.75 to 1, otherwise from 0
        // to 0.25.
        if (img->fillOrigin == 1) u0 = 1 - fill;
        else u1 = fill;
      } else if (img->type == ImageType::Filled && img->fillMethod == FillMethod::Vertical) {
        if (img->fillOrigin == 1) v0 = 1 - fill;
        else v1 = fill;
      }
      if (tex) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, tex);
      }
      glBegin(GL_QUADS);
      const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      for (const auto& q : uv) {
        // The same fractions choose the place and the texture point, so a partial fill crops the
        // picture and does not squeeze it.
        glTexCoord2f(q[0], 1 - q[1]);
        glVertex2fv(glm::value_ptr(At(c, q[0], q[1])));
      }
      glEnd();
      if (tex) glDisable(GL_TEXTURE_2D);
      return;
    }
    // Radial fills: a fan from the centre (360), an edge (180) or a corner (90).
    float cu = 0.5f, cv = 0.5f, start = 0, arc = 2 * kPi;
    const int o = std::clamp(img->fillOrigin, 0, 3);
    if (img->fillMethod == FillMethod::Radial360) {
      start = -kPi / 2 + static_cast<float>(o) * kPi / 2;  // bottom, right, top, left
      if (o == 1) start = 0;
      if (o == 3) start = kPi;
    } else if (img->fillMethod == FillMethod::Radial180) {
      arc = kPi;
      // Each row is the centre and the start angle for one origin, where angle 0 points right and
      // angles grow counter-clockwise. Origin 0 sits in the middle of the bottom edge and sweeps 0
      // to pi, covering the whole rectangle.
      const float cs[4][3] = {{0.5f, 0, 0}, {0, 0.5f, -kPi / 2}, {0.5f, 1, kPi}, {1, 0.5f, kPi / 2}};
      cu = cs[o][0];
      cv = cs[o][1];
      start = cs[o][2];
    } else {
      arc = kPi / 2;
      // The same layout for corners: origin 2 is the top right one, sweeping from pi to 3/2 pi,
      // back into the rectangle.
      const float cs[4][3] = {{0, 0, 0}, {0, 1, -kPi / 2}, {1, 1, kPi}, {1, 0, kPi / 2}};
      cu = cs[o][0];
      cv = cs[o][1];
      start = cs[o][2];
    }
    const float dir = img->fillClockwise ? -1.0f : 1.0f;
    // A clockwise fill covers the same arc from its other end, so it starts there and runs
    // backwards. A full circle has no other end and keeps its start.
    if (img->fillMethod != FillMethod::Radial360 && img->fillClockwise) start += arc;
    glBegin(GL_TRIANGLE_FAN);
    glVertex2fv(glm::value_ptr(At(c, cu, cv)));
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
      const float a = start + dir * arc * fill * static_cast<float>(i) / steps;
      // Where the ray from the centre at angle a leaves the unit square.
      const float dx = std::cos(a), dy = std::sin(a);
      // The nearest side the ray meets decides. From (0.5, 0.5) at 45 degrees both sides give t =
      // 0.707, which lands on the corner (1, 1).
      float t = 1e9f;
      if (dx > 1e-6f) t = std::min(t, (1 - cu) / dx);
      // The small threshold matters when the centre lies on a side: with cu = 0, a rounding error
      // in dx would give t = 0 and pull the point back onto the centre.
      if (dx < -1e-6f) t = std::min(t, -cu / dx);
      if (dy > 1e-6f) t = std::min(t, (1 - cv) / dy);
      if (dy < -1e-6f) t = std::min(t, -cv / dy);
      glVertex2fv(glm::value_ptr(At(c, cu + dx * t, cv + dy * t)));
    }
    glEnd();
  }

  void DrawText(const Text* text, const UIDrawItem& d, float alpha) {
    if (text->text.empty()) return;
    if (fontFile.empty()) {
      if (!warnedFont) log::Warn("no font found: texts are not drawn");
      warnedFont = true;
      return;
    }
    const Rect& box = d.box;
    // The wrap width is at least 1, because 0 tells TextOf not to wrap at all.
    const int wrap = text->horizontalOverflow == WrapMode::Wrap ? std::max(1, static_cast<int>(box.width)) : 0;
    int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * d.scale));
    const TextTexture* t = TextOf(text->text, px, text->fontStyle, wrap);
    if (text->resizeTextForBestFit) {
      const int lo = std::max(1, static_cast<int>(std::lround(static_cast<float>(text->resizeTextMinSize) * d.scale)));
      px = static_cast<int>(std::lround(static_cast<float>(text->resizeTextMaxSize) * d.scale));
      t = TextOf(text->text, px, text->fontStyle, wrap);
      // Starts at the largest size and shrinks by about a tenth until the text fits or lo is
      // reached: 40, 36, 32, 28. One pixel of excess is tolerated. As lo is at least 1 and px
      // falls at each step, the loop ends.
      while (t && px > lo && (t->w > box.width + 1 || t->h > box.height + 1)) {
        px = std::max(lo, px * 9 / 10);
        t = TextOf(text->text, px, text->fontStyle, wrap);
      }
    }
    if (!t || !t->tex) return;
    const int a = static_cast<int>(text->alignment);
    // The alignment number is read as a 3 by 3 grid: 4 gives column 0.5 and row 0.5, the centre; 8
    // gives 1 and 1, the bottom right.
    const float col = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;  // 0 left/top
    const float x = box.x + (box.width - static_cast<float>(t->w)) * col;
    // y grows upwards, so the row is turned round: row 0 puts the text against the top of the box.
    const float y = box.y + (box.height - static_cast<float>(t->h)) * (1 - row);
    SetColor(Mul(text->color, text->tint()), alpha);
    TexturedQuad(t->tex, {x, y}, {x + static_cast<float>(t->w), y + static_cast<float>(t->h)});
  }

  void DrawUI(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the bottom left, so layout boxes and scissor
    // rectangles can be used directly.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    UISystem& ui = UIs();
    // Layout has to run before the layers are read, so that the items match this frame's window
    // and widgets.
    ui.Layout();
    for (const UICanvasLayer* layer : ui.layers()) {
      // There is no depth test here, so the order of layers and items decides what lies on top.
      for (const UIDrawItem& d : layer->items) {
        if (d.clipped) {
          glEnable(GL_SCISSOR_TEST);
          // The corner is rounded down and the size up to get whole pixels.
          glScissor(static_cast<GLint>(std::floor(d.clip.x)), static_cast<GLint>(std::floor(d.clip.y)),
                    static_cast<GLsizei>(std::ceil(d.clip.width)), static_cast<GLsizei>(std::ceil(d.clip.height)));
        }
        if (const auto* img = dynamic_cast<const Image*>(d.graphic)) {
          const SpriteInfo* s = img->sprite ? FindSprite(img->sprite.name) : nullptr;
          Color c = Mul(img->color, img->tint());
          if (s) c = Mul(c, s->color);
          // Nearly invisible images are skipped, which also saves loading their picture.
          if (c.a * d.alpha > 0.001f) {
            SetColor(c, d.alpha);
            DrawImage(img, d, s ? PictureOf(*s) : 0, s && s->circle);
          }
        } else if (const auto* text = dynamic_cast<const Text*>(d.graphic)) {
          DrawText(text, d, d.alpha);
        }
        if (d.clipped) glDisable(GL_SCISSOR_TEST);
      }
    }
  }
};

FrameDrawer::FrameDrawer() : impl_(std::make_unique<Impl>()) {}
FrameDrawer::~FrameDrawer() = default;

// Returns false when no font opens. Drawing still works then; DrawText leaves early.
bool FrameDrawer::Init() {
  for (const char* f : kFontFiles) {
    if (SDL_RWops* rw = SDL_RWFromFile(f, "rb")) {
      SDL_RWclose(rw);
      impl_->fontFile = f;
      return true;
    }
  }
  log::Warn("no font found (install fonts-wqy-microhei): texts are not drawn");
  return false;
}

// Draws one frame into the current OpenGL context; showing it is left to the caller. Without a
// main camera the background is black and only the canvases appear.
void FrameDrawer::Draw(int width, int height) {
  Impl& d = *impl_;
  // The counter moves first, so texts used below are stamped with this frame's number and survive
  // the sweep at the end.
  ++d.frame;
  glViewport(0, 0, width, height);
  Camera* cam = Camera::main();
  Color bg = Color::black();
  if (cam) {
    bg = cam->backgroundColor;
    if (cam->clearFlags == CameraClearFlags::Skybox) {
      // A skybox is drawn as one flat colour taken from its material; without a material the
      // camera's background colour stays.
      if (MaterialPtr sky = RenderSettings::skybox()) bg = sky->color();
    }
  }
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (cam) d.Draw3D(cam, width, height);
  d.DrawUI(width, height);
  d.EvictTexts();
}

}  // namespace engine::window
