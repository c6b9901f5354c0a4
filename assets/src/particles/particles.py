"""The stone chips that spray from the drill hole: the particle table and its
property-list writer."""
import os

NAME = "stone_particle.plist"

# Grey chips thrown out to the left of the hole in the right-hand wall, falling.
# Angles are degrees (0 = right, 90 = up); speeds and gravity in points per second.
TABLE = [
    ("angle", 160.0),
    ("angleVariance", 25.0),
    ("blendFuncDestination", 771),
    ("blendFuncSource", 770),
    ("duration", -1.0),
    ("emitterType", 0),
    ("finishColorAlpha", 0.0),
    ("finishColorBlue", 0.42),
    ("finishColorGreen", 0.45),
    ("finishColorRed", 0.48),
    ("finishColorVarianceAlpha", 0.0),
    ("finishColorVarianceBlue", 0.05),
    ("finishColorVarianceGreen", 0.05),
    ("finishColorVarianceRed", 0.05),
    ("finishParticleSize", 6.0),
    ("finishParticleSizeVariance", 2.0),
    ("gravityx", 0.0),
    ("gravityy", -520.0),
    ("maxParticles", 36),
    ("particleLifespan", 0.9),
    ("particleLifespanVariance", 0.3),
    ("radialAccelVariance", 0.0),
    ("radialAcceleration", 0.0),
    ("rotationEnd", 360.0),
    ("rotationEndVariance", 180.0),
    ("rotationStart", 0.0),
    ("rotationStartVariance", 180.0),
    ("sourcePositionVariancex", 6.0),
    ("sourcePositionVariancey", 6.0),
    ("sourcePositionx", 0.0),
    ("sourcePositiony", 0.0),
    ("speed", 190.0),
    ("speedVariance", 70.0),
    ("startColorAlpha", 1.0),
    ("startColorBlue", 0.6),
    ("startColorGreen", 0.63),
    ("startColorRed", 0.66),
    ("startColorVarianceAlpha", 0.0),
    ("startColorVarianceBlue", 0.08),
    ("startColorVarianceGreen", 0.08),
    ("startColorVarianceRed", 0.08),
    ("startParticleSize", 14.0),
    ("startParticleSizeVariance", 5.0),
    ("tangentialAccelVariance", 0.0),
    ("tangentialAcceleration", 0.0),
    ("textureFileName", "stone.png"),
]


def plist():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key, value in TABLE:
        lines.append(f"\t<key>{key}</key>")
        if isinstance(value, str):
            lines.append(f"\t<string>{value}</string>")
        elif isinstance(value, int):
            lines.append(f"\t<integer>{value}</integer>")
        else:
            lines.append(f"\t<real>{value:g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def build(out_dir):
    with open(os.path.join(out_dir, NAME), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(plist())
    return NAME
