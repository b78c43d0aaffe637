#include "engine/render/ShaderCache.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <string>

namespace loom {

namespace {

// Points map to clip space through the orthographic projection of the
// target: u_projection holds its scale (xy) and offset (zw). Written out
// rather than as a matrix: a software rasteriser runs the vertex stage on
// the thread that submits, and the matrix product costs it about 40% more
// per vertex (1.5 ms a frame for 10,000 sprites on llvmpipe).
const char* kVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
varying LOWP vec4 v_color;
varying MEDIUMP vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTexturedFragment = R"(
varying LOWP vec4 v_color;
varying MEDIUMP vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* kPlainTexturedFragment = R"(
varying MEDIUMP vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* kMaskedPictureVertex = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_projection;
uniform vec3 u_pictureMapU;
uniform vec3 u_pictureMapV;
varying LOWP vec4 v_color;
varying MEDIUMP vec2 v_texCoord;
varying MEDIUMP vec2 v_pictureCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
    vec3 p = vec3(a_position, 1.0);
    v_pictureCoord = vec2(dot(u_pictureMapU, p), dot(u_pictureMapV, p));
}
)";

// The mask's alpha (times the vertex alpha) scales the picture's alpha; laid
// n times over itself that coverage c gives 1 - (1 - c)^n, in the picture's
// own colour. Outside the picture there is nothing.
const char* kMaskedPictureFragment = R"(
varying LOWP vec4 v_color;
varying MEDIUMP vec2 v_texCoord;
varying MEDIUMP vec2 v_pictureCoord;
uniform sampler2D u_texture;
uniform sampler2D u_picture;
uniform MEDIUMP float u_layings;
void main() {
    LOWP vec4 picture = texture2D(u_picture, v_pictureCoord);
    MEDIUMP vec2 inside = step(vec2(0.0), v_pictureCoord) * step(v_pictureCoord, vec2(1.0));
    MEDIUMP float cover = clamp(picture.a * v_color.a * texture2D(u_texture, v_texCoord).a, 0.0, 1.0);
    MEDIUMP float laid = (1.0 - pow(1.0 - cover, u_layings)) * inside.x * inside.y;
    gl_FragColor = picture.a > 0.0 ? picture * (laid / picture.a) : vec4(0.0);
}
)";

const char* kColorFragment = R"(
varying LOWP vec4 v_color;
varying MEDIUMP vec2 v_texCoord;
void main() {
    gl_FragColor = v_color;
}
)";

// Precisions. A GPU gains from the narrow ones (lowp colours, mediump
// coordinates). A software rasteriser (llvmpipe, SwiftShader) computes in
// 32-bit floats anyway and only pays for converting to and from the narrow
// ones, a quarter more per pixel on llvmpipe: it gets the fragment stage's
// highp, where the stage has it. The vertex stage's default is highp.
bool g_wide = false;

const char* kNarrowVertexPrelude = "#define LOWP lowp\n#define MEDIUMP mediump\n";
const char* kNarrowFragmentPrelude = "#define LOWP lowp\n#define MEDIUMP mediump\nprecision mediump float;\n";
const char* kWideVertexPrelude = "#define LOWP\n#define MEDIUMP\n";
const char* kWideFragmentPrelude =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n#define LOWP\n#define MEDIUMP\n"
    "#else\n"
    "precision mediump float;\n#define LOWP lowp\n#define MEDIUMP mediump\n"
    "#endif\n";

bool softwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    const char* prelude = type == GL_VERTEX_SHADER ? (g_wide ? kWideVertexPrelude : kNarrowVertexPrelude)
                                                   : (g_wide ? kWideFragmentPrelude : kNarrowFragmentPrelude);
    const char* parts[2] = {prelude, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log("shader compile failed: %s", buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

ShaderCache::Program link(const char* vs, const char* fs) {
    ShaderCache::Program p;
    GLuint v = compile(GL_VERTEX_SHADER, vs);
    GLuint f = compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return p;
    GLuint id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glBindAttribLocation(id, ShaderCache::Position, "a_position");
    glBindAttribLocation(id, ShaderCache::VertexColor, "a_color");
    glBindAttribLocation(id, ShaderCache::TexCoord, "a_texCoord");
    glLinkProgram(id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(id, sizeof buf, nullptr, buf);
        log("shader link failed: %s", buf);
        glDeleteProgram(id);
        return p;
    }
    p.id = id;
    p.uProjection = glGetUniformLocation(id, "u_projection");
    p.uTexture = glGetUniformLocation(id, "u_texture");
    p.uPicture = glGetUniformLocation(id, "u_picture");
    p.uPictureMapU = glGetUniformLocation(id, "u_pictureMapU");
    p.uPictureMapV = glGetUniformLocation(id, "u_pictureMapV");
    p.uLayings = glGetUniformLocation(id, "u_layings");
    return p;
}

}  // namespace

ShaderCache& ShaderCache::shared() {
    static ShaderCache cache;
    return cache;
}

bool ShaderCache::loadDefaultShaders() {
    if (generation_ != Renderer::shared().contextGeneration()) forgetPrograms();
    generation_ = Renderer::shared().contextGeneration();
    g_wide = softwareRasteriser();
    struct Source {
        const char* vertex;
        const char* fragment;
    };
    static const Source kSources[KindCount] = {
        {kVertex, kTexturedFragment},
        {kVertex, kColorFragment},
        {kVertex, kPlainTexturedFragment},
        {kMaskedPictureVertex, kMaskedPictureFragment},
    };
    bool ok = true;
    for (int k = 0; k < KindCount; ++k) {
        if (!programs_[k].id) programs_[k] = link(kSources[k].vertex, kSources[k].fragment);
        ok = ok && programs_[k].id != 0;
    }
    return ok;
}

void ShaderCache::reloadDefaultShaders() {
    // Programs of the context still current are freed; a lost context's are
    // only forgotten. The renderer draws what it holds first and then no
    // longer trusts which program is bound.
    Renderer::shared().invalidateStateCache();
    if (generation_ == Renderer::shared().contextGeneration() && Renderer::shared().hasContext())
        deletePrograms();
    else
        forgetPrograms();
    loadDefaultShaders();
}

void ShaderCache::forgetPrograms() {
    for (auto& p : programs_) p = Program{};
}

void ShaderCache::deletePrograms() {
    for (auto& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    forgetPrograms();
    loadDefaultShaders();
}

}  // namespace loom
