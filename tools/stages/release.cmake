# SPDX-FileCopyrightText: 2026 the temppath authors
#
# SPDX-License-Identifier: MIT

# The release, made twice, compared, and rebuilt without the keys, and the checks of its settings
# (label release), included by CMakeLists.txt, which says where each is made.

# Where the releases say that their repositories are published: their temppath.repo points there,
# and the checks read the repositories from a folder in its place.
set(repository_url https://temppath.example.org/repository)
stage(release.keys COMMAND "${checks}/keys.sh" "${keys}"
      NEEDS openssl gpg LABELS release SETS_UP release.keys AFTER packages.release COST 500)
stage(release.keys.stop COMMAND "${checks}/keys.sh" --stop "${keys}"
      LABELS release CLEANS_UP release.keys)
# A releaser's wrong settings stop the release before anything is built, and leave no dist/; among
# them, published repositories that the release key did not sign as they are, made from the
# first release's.
stage(release.settings
      COMMAND "${checks}/settings.sh" "${keys}" "${release}/settings" "${first}/dist/repository"
      NEEDS openssl gpg LABELS release AFTER packages.release release.keys release.first COST 30
      NICE 10)
# Rebuilt bit for bit: in different places, with the cache folder in different places, two seconds
# apart, under different umasks and time zones, ahead of every suite but the installs for the CPU,
# and the first ahead of the second: the checks that take turns with dpkg, the longest chain after
# it, wait for the first alone. tools/release installs what it needs, as root, itself; the packages
# stages have done it.
stage(release.first COMMAND "${checks}/release-in-clone.sh" "${first}" 022 UTC "${keys}"
      NEEDS dpkg-buildpackage osslsigncode rpmbuild LABELS release SETS_UP release.first
      AFTER packages.release packages.sysroots packages.win-arm64 release.keys
      ENVIRONMENT TEMPPATH_REPOSITORY_URL=${repository_url}
      COST 400 NICE -10)
stage(release.second
      COMMAND "${checks}/release-in-clone.sh" "${second}" 077 Pacific/Chatham "${keys}" 2
              "${release}/second-cache"
      NEEDS dpkg-buildpackage osslsigncode rpmbuild LABELS release SETS_UP release.second
      AFTER packages.release packages.sysroots packages.win-arm64 release.keys
      ENVIRONMENT TEMPPATH_REPOSITORY_URL=${repository_url}
      COST 400 NICE -5)
stage(release.reproducible COMMAND "${checks}/compare.sh" "${first}" "${second}"
      LABELS release SETS_UP release.compared AFTER release.first release.second)
# A rebuild without the keys, the signatures attached: in the second clone, once it is compared.
stage(release.attached
      COMMAND "${checks}/attach.sh" "${first}" "${second}" "${keys}/ca.pem" ${version}
      LABELS release AFTER release.compared release.keys
      ENVIRONMENT TEMPPATH_REPOSITORY_URL=${repository_url} COST 60)
