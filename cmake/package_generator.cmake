# SPDX-License-Identifier: MIT
# Read by cpack before it installs for each package, CPACK_GENERATOR naming
# that package's kind. The .deb installs to /usr, which its zu.pc names; a
# tarball is unpacked wherever its user likes, so its zu.pc finds the prefix
# from where it lies (cmake/install.cmake).
if(CPACK_GENERATOR MATCHES "^(TGZ|TXZ|TBZ2|ZIP|7Z|STGZ)$")
  set(ENV{ZU_PC_RELOCATABLE} 1)
else()
  unset(ENV{ZU_PC_RELOCATABLE})
endif()
