// The sample effect's fragment shader: the texel tinted towards a colour by a strength.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform float u_strength;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    gl_FragColor = vec4(mix(texel.rgb, u_tint.rgb * texel.a, u_strength), texel.a);
}
