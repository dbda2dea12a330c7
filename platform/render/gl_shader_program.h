// GlShaderProgram: one linked GLSL program with its uniform locations looked up once by name.
// Sources are written for GLSL 3.30 core and GLSL ES 3.00 alike; Build puts the right version
// line in front. Needs a current GL context; main thread.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

class GlShaderProgram {
public:
    // nullptr with the compiler's log when a stage does not compile or the program does not link.
    // `prelude` goes in front of both stages: variant defines ("#define TEXTURED\n") and
    // shared functions.
    static std::unique_ptr<GlShaderProgram> Build(const std::string& name, const char* vertexBody,
                                                  const char* fragmentBody, const std::string& prelude = {});
    ~GlShaderProgram();
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 for a name the program does not use (setting it is then a no-op in GL).
    GLint Uniform(const char* name);

private:
    GlShaderProgram() = default;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};
