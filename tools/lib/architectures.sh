# Sourced by the project's scripts: the Debian release architectures that temppath is built for
# besides the host, each with the name of its presets, the GNU triplet of its cross compiler
# (package g++-<triplet>, libraries in /usr/<triplet>) and qemu's name for it (qemu-<cpu>-static).
architectures=(i386 arm64 armhf ppc64el s390x riscv64)
triplets=(i686-linux-gnu aarch64-linux-gnu arm-linux-gnueabihf powerpc64le-linux-gnu
          s390x-linux-gnu riscv64-linux-gnu)
qemu_cpus=(i386 aarch64 arm ppc64le s390x riscv64)
