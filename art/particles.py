"""Particle effects as particle-designer property lists.

Keys written (all of them, in every file): maxParticles, duration (-1 = runs
until stopped), emitterType (0 gravity, 1 radial), angle, angleVariance,
speed, speedVariance, gravityx, gravityy, radialAcceleration,
radialAccelVariance, tangentialAcceleration, tangentialAccelVariance,
particleLifespan, particleLifespanVariance, startParticleSize,
startParticleSizeVariance, finishParticleSize, finishParticleSizeVariance,
rotationStart, rotationStartVariance, rotationEnd, rotationEndVariance,
start/finish colour Red/Green/Blue/Alpha and their Variance keys,
sourcePositionVariancex/y, blendFuncSource, blendFuncDestination,
textureFileName (a PNG beside the plist), and for radial emitters
maxRadius, maxRadiusVariance, minRadius, minRadiusVariance,
rotatePerSecond, rotatePerSecondVariance. No source position: the scene
places the emitter. The emission rate is maxParticles / particleLifespan.
Textures are premultiplied, so normal blending is (1, 771) and glowing
effects add with (1, 1).
"""
import os

BASE = dict(
    maxParticles=50, duration=-1.0, emitterType=0, angle=90.0, angleVariance=0.0, speed=100.0, speedVariance=0.0,
    gravityx=0.0, gravityy=0.0, radialAcceleration=0.0, radialAccelVariance=0.0, tangentialAcceleration=0.0,
    tangentialAccelVariance=0.0, particleLifespan=1.0, particleLifespanVariance=0.0, startParticleSize=20.0,
    startParticleSizeVariance=0.0, finishParticleSize=20.0, finishParticleSizeVariance=0.0, rotationStart=0.0,
    rotationStartVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0,
    startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0, startColorAlpha=1.0,
    startColorVarianceRed=0.0, startColorVarianceGreen=0.0, startColorVarianceBlue=0.0, startColorVarianceAlpha=0.0,
    finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
    finishColorVarianceRed=0.0, finishColorVarianceGreen=0.0, finishColorVarianceBlue=0.0,
    finishColorVarianceAlpha=0.0,
    sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
    blendFuncSource=1, blendFuncDestination=771,
    maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0, rotatePerSecond=0.0,
    rotatePerSecondVariance=0.0,
)

CONFETTI = dict(
    maxParticles=150, duration=1.2, angle=118.0, angleVariance=14.0, speed=760.0, speedVariance=160.0,
    gravityy=-520.0, particleLifespan=2.6, particleLifespanVariance=0.6, startParticleSize=22.0,
    startParticleSizeVariance=6.0, finishParticleSize=18.0, rotationStart=0.0, rotationStartVariance=180.0,
    rotationEnd=540.0, rotationEndVariance=360.0, startColorRed=0.75, startColorGreen=0.7, startColorBlue=0.7,
    startColorVarianceRed=0.3, startColorVarianceGreen=0.3, startColorVarianceBlue=0.3, finishColorRed=0.8,
    finishColorGreen=0.7, finishColorBlue=0.7, finishColorAlpha=0.6, finishColorVarianceRed=0.2,
    finishColorVarianceGreen=0.2, finishColorVarianceBlue=0.2, sourcePositionVariancex=20.0,
    sourcePositionVariancey=10.0, textureFileName="cofetti.png",
)

EFFECTS = {
    "Particles/sparkles.plist": dict(
        maxParticles=40, duration=0.5, angle=90.0, angleVariance=180.0, speed=150.0, speedVariance=60.0,
        gravityy=-60.0, particleLifespan=0.9, particleLifespanVariance=0.3, startParticleSize=40.0,
        startParticleSizeVariance=14.0, finishParticleSize=8.0, rotationEnd=180.0, rotationEndVariance=90.0,
        startColorRed=1.0, startColorGreen=0.95, startColorBlue=0.6, startColorVarianceBlue=0.4,
        finishColorRed=1.0, finishColorGreen=0.8, finishColorBlue=0.9, sourcePositionVariancex=70.0,
        sourcePositionVariancey=70.0, blendFuncSource=1, blendFuncDestination=1, textureFileName="sparkle.png"),
    "Particles/confetti.plist": dict(CONFETTI),
    "Particles/confetti_left.plist": dict(CONFETTI, angle=62.0),
    # falls from the whole top edge for the first seconds of the end scene
    "Particles/confetti_rain.plist": dict(
        CONFETTI, maxParticles=240, duration=3.0, angle=270.0, angleVariance=25.0, speed=140.0, speedVariance=70.0,
        gravityy=-110.0, particleLifespan=4.2, particleLifespanVariance=0.8, sourcePositionVariancex=400.0,
        sourcePositionVariancey=0.0, finishColorAlpha=0.8),
    "Particles/shower.plist": dict(
        maxParticles=120, angle=270.0, angleVariance=7.0, speed=430.0, speedVariance=60.0, gravityy=-300.0,
        particleLifespan=0.75, particleLifespanVariance=0.15, startParticleSize=14.0, startParticleSizeVariance=4.0,
        finishParticleSize=10.0, startColorRed=0.6, startColorGreen=0.85, startColorBlue=1.0, startColorAlpha=0.9,
        finishColorRed=0.75, finishColorGreen=0.92, finishColorBlue=1.0, finishColorAlpha=0.2,
        sourcePositionVariancex=56.0, sourcePositionVariancey=2.0, textureFileName="particleTexture.png"),
    "Particles/ShampooSpill.plist": dict(
        maxParticles=60, angle=225.0, angleVariance=5.0, speed=170.0, speedVariance=20.0, gravityy=-420.0,
        particleLifespan=0.8, particleLifespanVariance=0.1, startParticleSize=24.0, startParticleSizeVariance=4.0,
        finishParticleSize=18.0, startColorRed=1.0, startColorGreen=0.62, startColorBlue=0.78, startColorAlpha=1.0,
        finishColorRed=1.0, finishColorGreen=0.7, finishColorBlue=0.85, finishColorAlpha=0.6,
        sourcePositionVariancex=4.0, sourcePositionVariancey=4.0, textureFileName="defaultEmitter.png"),
    "Particles/toothbrush.plist": dict(
        maxParticles=40, angle=90.0, angleVariance=60.0, speed=60.0, speedVariance=30.0, gravityy=40.0,
        particleLifespan=1.1, particleLifespanVariance=0.4, startParticleSize=26.0, startParticleSizeVariance=10.0,
        finishParticleSize=34.0, finishParticleSizeVariance=8.0, startColorAlpha=0.95, finishColorAlpha=0.0,
        sourcePositionVariancex=50.0, sourcePositionVariancey=30.0, textureFileName="particle_bubble.png"),
    "CrossPromoX/stars.plist": dict(
        maxParticles=24, duration=3.0, emitterType=1, angle=90.0, angleVariance=180.0, particleLifespan=1.2,
        particleLifespanVariance=0.4, startParticleSize=22.0, startParticleSizeVariance=8.0, finishParticleSize=4.0,
        startColorRed=1.0, startColorGreen=0.9, startColorBlue=0.5, startColorVarianceBlue=0.3,
        maxRadius=40.0, maxRadiusVariance=10.0, minRadius=2.0, rotatePerSecond=120.0, rotatePerSecondVariance=40.0,
        blendFuncSource=1, blendFuncDestination=1, textureFileName="star.png"),
}


def plist(values):
    rows = []
    for k in sorted(values):
        v = values[k]
        rows.append("\t<key>%s</key>" % k)
        if isinstance(v, str):
            rows.append("\t<string>%s</string>" % v)
        elif isinstance(v, int) and not isinstance(v, bool):
            rows.append("\t<integer>%d</integer>" % v)
        else:
            rows.append("\t<real>%s</real>" % repr(float(v)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n%s\n</dict>\n</plist>\n' % "\n".join(rows))


def write_all(out):
    for path, over in EFFECTS.items():
        v = dict(BASE)
        v.update(over)
        p = os.path.join(out, path)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as f:
            f.write(plist(v))
        print("particles", path)
