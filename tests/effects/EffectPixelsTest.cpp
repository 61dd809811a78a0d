// Every effect's pixels at the four disc frame sizes, pinned: the hashes below were taken from
// the effects as they were before their HD fixes and speed-ups, and any change to what an
// effect draws at these sizes, at any of the stages EffectOutputHash draws, shows here.

#include "EffectHash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace testing_helpers;

namespace {

// Each pair is a width and then a height. Position k selects column k of kDiscHashes, so the order
// here and the column order there must agree. Reordering, adding or removing a size means every
// row of that table must be regenerated from EffectOutputHash. 480 x 576 is the only entry taller
// than it is wide, so each effect is also pinned on a portrait frame. For each size,
// EffectOutputHash draws eleven stages, and each starts from a fresh copy of the same speckled
// picture, so no stage inherits pixels from an earlier one.
constexpr int kSizes[4][2] = {{352, 240}, {480, 576}, {720, 480}, {720, 576}};

// kDiscHashes[i - 1][k] is EffectOutputHash(i, kSizes[k]).
constexpr uint64_t kDiscHashes[150][4] = {
    {0x5ffc3240e5fc2434ull, 0x3f7a580a6e87d7f1ull, 0xfa084478206d0562ull,
     0x38242a701f7cace4ull}, // 1
    {0x235163e2af8de3ccull, 0x9c051add010e9159ull, 0x7d16dc3e3bf4a7d4ull,
     0x2912821c2c010deaull}, // 2
    {0xb529a573fe270fc2ull, 0xb5457c60a7158903ull, 0xf78003d0e8c4802eull,
     0xb0512b36ffed08b6ull}, // 3
    {0x4def9dbbc14fea2aull, 0x46e9f7992c9fe8efull, 0xadd821df33346964ull,
     0x54ecefea9688f0aaull}, // 4
    {0xa067e2f6a40de6dcull, 0xaf42a642ce31236bull, 0xcee6dc73b167b5acull,
     0x7586d4b4f50eb92aull}, // 5
    {0x066c6651b8afde3cull, 0xcdca788b02263131ull, 0x4611ef6a0d669280ull,
     0xd4619921ea08ccdaull}, // 6
    {0x4e41bf69ca7c3591ull, 0xeb61996ea8052e25ull, 0xe3dc78c275cda99eull,
     0x6b8ace3a7e416507ull}, // 7
    {0xa4e26f05a1182214ull, 0x60add89f261909a2ull, 0xaeecfadc5798af8dull,
     0xe7bd7695d1831395ull}, // 8
    {0x4b91dfbc31af09d1ull, 0x8f2e84645543e514ull, 0xb177ef83bccc62a7ull,
     0xcbe5a20e802910c4ull}, // 9
    {0x8b6866ae18400762ull, 0x6b786f5ae7d24d3dull, 0xd66b3a2ddd2807f2ull,
     0xa343d9cde4925832ull}, // 10
    {0x57b52dfa2d18e46cull, 0x443e0624ffaf6a50ull, 0xb8422a6d3c82d5d7ull,
     0xb466d4c8219e0894ull}, // 11
    {0x5a9e734cbb5a4704ull, 0x9325ab61e05974a7ull, 0x7e0112980c0a4d4aull,
     0x2abdae7d8b3c3ca8ull}, // 12
    {0x1e3fa1149b226684ull, 0x8d4bd9adb0051774ull, 0x20200c3f96428f65ull,
     0x769d267356fa2ad1ull}, // 13
    {0xc71f6c9028efca31ull, 0xd046ab00dcd925bfull, 0x7268612482f019b2ull,
     0xf5d8cab1f3bec2cfull}, // 14
    {0x13ec8ce04de41ae5ull, 0x2705fd5840ef1667ull, 0x0c95771d56f90c52ull,
     0xfe2732c0b1eb7ff2ull}, // 15
    {0x0749017650b3d5bcull, 0x3fde62ddaa7ef7a2ull, 0x69a819e0f6f0014full,
     0x1702dc65a63f60baull}, // 16
    {0x3a8423b329a9e209ull, 0xa2bce2bc880e79dcull, 0xfdfca7f96edd8ae6ull,
     0x33c0c8ee74ba9bf6ull}, // 17
    {0x43f2d1b30d00bbbbull, 0x78ec9ac23ec56354ull, 0xedf1445c9838e768ull,
     0x9a660ff2cac654d3ull}, // 18
    {0x839c3a52697d802aull, 0x46b0fda71ee6db81ull, 0xd22a9ad06edcee0bull,
     0x232c1fc3b4d98f57ull}, // 19
    {0x232a868cc244db2bull, 0xf3eef5034db45a57ull, 0x5964d11542b9d054ull,
     0x884d11f9220af512ull}, // 20
    {0x6036a3fb015d1cfeull, 0x383652c60ca737beull, 0x29f566e691b30baaull,
     0xc1c518fb75b335c9ull}, // 21
    {0x5c29a1d53e96e7a2ull, 0x858e8d55c6274062ull, 0x54303df2ed332177ull,
     0x8df5c9f92f29a022ull}, // 22
    {0xd1f2135145f3e5dfull, 0x714bdb29a9a17423ull, 0xebabacb0dd257c19ull,
     0xd1856bd3029a7949ull}, // 23
    {0x57c9141ffefb0908ull, 0x49819a8f229386cdull, 0x96abe37854f803d2ull,
     0xb1f03e5a95ce8c97ull}, // 24
    {0xedc3112a1981e0b5ull, 0x408980e16a71bbdaull, 0xaa74a7d434acb4ebull,
     0x325a013f472d3a74ull}, // 25
    {0x94c2f6ad39ef3938ull, 0x02b100530c6f8099ull, 0xb3b16dd1b5897770ull,
     0xd8d3d333d3438f78ull}, // 26
    {0x360b46e9a69fca02ull, 0x8cdde8d56bd706e7ull, 0x99d9f4b6e7fa0b09ull,
     0xbbbb543c8ab2fe5eull}, // 27
    {0x1280b8f56ac55744ull, 0x6c7d394b9ec9bc18ull, 0x811a755d92c066a6ull,
     0x97d55ddc2e9bada5ull}, // 28
    {0x46f8ecc310860116ull, 0x87cd36c2a8bc1ce6ull, 0xbf19360b56f14a5full,
     0x8b790f8e234c54f4ull}, // 29
    {0x640e303ef5385e8full, 0x7a1dbb6b072bd8f8ull, 0x824cd88abaae0570ull,
     0x13df8e7c5aa40f50ull}, // 30
    {0x3217d384c8f7c61aull, 0x0a87cef8e50f84bbull, 0x63ded7ff204385c4ull,
     0x47e4cbb4fc76e36aull}, // 31
    {0x327a6f25b424f4e2ull, 0x526957b696c2b22dull, 0x2c6c446244c884ccull,
     0xedf5861ea3c0b2aeull}, // 32
    {0x32e16b2b4a8fad77ull, 0x6513c8dad896beb9ull, 0xed3c1b74b9c28367ull,
     0x0bb2fa926ead0114ull}, // 33
    {0xa122b9acf4a262baull, 0xd743ff3970354ac4ull, 0x4748ae74adcf256full,
     0xe0565c4f4837b673ull}, // 34
    {0x51f03d279c27aa9full, 0x12bf27c1f2dfe9a9ull, 0x46f7117652c75d59ull,
     0x44a82a661c32d0d7ull}, // 35
    {0x265fa2b6e6de750full, 0xfb4ed0e43d949a31ull, 0xbfcf783a611101f7ull,
     0xa5a3e76dc4bd814eull}, // 36
    {0x94758c996916af6cull, 0xca930bc91a2739c1ull, 0x86c96df73100b0b3ull,
     0x4f126889ed089a94ull}, // 37
    {0xfb418c8a0d916109ull, 0xeb0813206a6371edull, 0x1ead4f0f81aa3e00ull,
     0x0231bb900a5d6c0aull}, // 38
    {0xad264e789e029debull, 0xfcd9bd8a4d0aa6dcull, 0xa6371e5892e3ef73ull,
     0x67dfae65cc84560aull}, // 39
    {0x299d3d2e5cefbf29ull, 0x47bba8660d9a9a18ull, 0x541d80838a81f38aull,
     0xe4e2fd71ecf7d9e6ull}, // 40
    {0x74e46095f0b98ae3ull, 0xcea9458f00ff200aull, 0x97163ffb367686b6ull,
     0x23a2960be7af8c7aull}, // 41
    {0x089618eb7f8ffb6full, 0x6d99a58b43006404ull, 0xbdd7abc11c1d59bfull,
     0xdceb776af254985bull}, // 42
    {0x12a02f470427fa54ull, 0x27df073f0fc3d6f0ull, 0x2db95e657abbfb83ull,
     0x7948c9e33dd099d5ull}, // 43
    {0x2164dfbf1a839ee5ull, 0xed16840e5e7ace8eull, 0xf331f7c3396753d7ull,
     0x38148218d839f45cull}, // 44
    {0x590a3092393df6caull, 0x6ea83aa86c340fbcull, 0xddfd7d7044eab420ull,
     0x6d47eca37f02d405ull}, // 45
    {0xc3510ccf21465c99ull, 0x65fbe05ee9132084ull, 0xf88988867c9561feull,
     0xb0cc30711fcded31ull}, // 46
    {0x9fefd925a63b3387ull, 0xc6f53c20ce699f44ull, 0x1ab002e343c6139bull,
     0x31952f1325a4dec0ull}, // 47
    {0xc5dc89c03e417f4eull, 0xf3e57f86c3fdbd5eull, 0x326479c8ca44d218ull,
     0x1f63755edef3ed06ull}, // 48
    {0xd0eee23971581a65ull, 0x1c51029c0b5fff1dull, 0x1688b9404c0a0fb7ull,
     0xf0d2f794325df226ull}, // 49
    {0xfa41771975bae3b9ull, 0xd7982df7bdc12cd5ull, 0x7c8a666b58bad64aull,
     0x00bc8d8f3b40feb8ull}, // 50
    {0xeb72c7fcabb58e8eull, 0x441189f080cc1208ull, 0x08bde94b7fdbc798ull,
     0x9f6bf5f1fea4c272ull}, // 51
    {0xc37903cb1a874fcaull, 0xc66a29f6c94884d4ull, 0x7810805558be3766ull,
     0xda3093c238fc6882ull}, // 52
    {0xb509c40e0e46093dull, 0x547f7b5a58b86389ull, 0xc9fd2d56b7b38ca5ull,
     0x6a126d340cb97861ull}, // 53
    {0x53296d351497bfeaull, 0x3389d47db3f8d7bcull, 0x5c9dd16b6716ca40ull,
     0xec436e5239cb77a4ull}, // 54
    {0x380c8d6d4da9f224ull, 0x2de09d8449790989ull, 0x30cc0ea2f24b8631ull,
     0x73a034e9bc291000ull}, // 55
    {0x7bcfaee3f241bf31ull, 0xffc038f54f8700d7ull, 0x1afea19622971477ull,
     0x87173b47600f71aaull}, // 56
    {0x12e924ea52e72796ull, 0x64d6067199dad092ull, 0x93ccba4b729527d1ull,
     0x3a1a1e67a362f22bull}, // 57
    {0x96678b3c36c9bc2full, 0xc71e3df7fd6eea4aull, 0xbcf8c55396d21c1full,
     0x9920ee2d796b45c2ull}, // 58
    {0x89c64a2ea7f56dc6ull, 0x4fbdcd078939c022ull, 0x3bfad1399ac7684bull,
     0x0702e9259080704aull}, // 59
    {0x43a96f9d53281fa1ull, 0xd60c28ef4cc6b043ull, 0xe6e985003276aea3ull,
     0x9aa439c72ba8300cull}, // 60
    {0xf6d6f26d505d4dceull, 0x72fe01f79b26a742ull, 0xee4702e0285d1207ull,
     0xac9358d5fa6f93b2ull}, // 61
    {0x698b5d1c858c40b8ull, 0xa6f3ab5427aa8f19ull, 0xf6b9af8269e88fd3ull,
     0xc23fe3dd972899beull}, // 62
    {0x8f66a9e160347d1bull, 0xcefe88360080952cull, 0xcf2b7371d97c0ab7ull,
     0xf8738659557d801cull}, // 63
    {0xf205aa77187c01d0ull, 0x7e8a557057c4c433ull, 0xbb75bbc14620f88cull,
     0xaa6038da2ca3c596ull}, // 64
    {0x1f3ff87ce94b8865ull, 0x1c8934286f1c176eull, 0x45e406282d3f2339ull,
     0x097bd0b0acd2f4c1ull}, // 65
    {0xfd9de67ac042f76dull, 0x9ead81895148f89aull, 0xfb4e40287dbf32aaull,
     0xe70e9d1a04840c04ull}, // 66
    {0x03a3626b44f25b09ull, 0xad917b2cfc824263ull, 0x125477628d8b39ddull,
     0x35c7c6109093ff74ull}, // 67
    {0xb9a75f0cad4be788ull, 0x4e49d98106b4309bull, 0x67b1e8442f4305e2ull,
     0x7c06ff717a027a42ull}, // 68
    {0x5786adcff119c95aull, 0xc0fe5be0f28342caull, 0xebbe34bb3309c643ull,
     0x92762faa8999206bull}, // 69
    {0x5019a8b7aa962be6ull, 0xac064aa9650154b2ull, 0xc5106791196b36e5ull,
     0x432a1b3cf353bed1ull}, // 70
    {0x5923040524d8ba45ull, 0xf6d004819e072cd7ull, 0x757888f2a7f8a3dcull,
     0xba84626fdad704bfull}, // 71
    {0x4f613ed576e9eb4full, 0x4193782dd206c90bull, 0x08e8fee935678164ull,
     0x7d133feb81160848ull}, // 72
    {0x12e66d336b570c4bull, 0x42767a84d5bb8202ull, 0xddacdca2aa481231ull,
     0xa400790b411f798bull}, // 73
    {0xeea787a4c0e47655ull, 0xb245e8abafc17e2eull, 0xafd91e52304bd5e5ull,
     0x41b93d3573ec2ffcull}, // 74
    {0x3f51e217c2a3ee18ull, 0x50ca565076829005ull, 0x4985afe774853c38ull,
     0xefc8f519d578661eull}, // 75
    {0x6213c1c30bc31ad6ull, 0xd1526a2ba4646eb3ull, 0x19ec91e531f5f36cull,
     0x58e9bfd2b56d31d7ull}, // 76
    {0xb76b674f3c97d865ull, 0x3d452d78d7ac8eceull, 0xe4714a53ab79dc25ull,
     0x9f4ffba6cb6dca6bull}, // 77
    {0x86e3738b25832749ull, 0x20cb7718224b326aull, 0x9bdc38ee0bb19f18ull,
     0x75da73acaa14418full}, // 78
    {0xaa47227b09297e86ull, 0x517f7b13c0debf73ull, 0x843bb7b8a18b80feull,
     0x5e8b98be609fb8efull}, // 79
    {0xedbd1f1a836becfaull, 0x8e20d4a1ec1ffce8ull, 0x4e8fd25c7994692full,
     0x9aadf2aa02c811bbull}, // 80
    {0x9fbd4dc112a706f9ull, 0xb2b241529b3f8319ull, 0x752994d893d1e563ull,
     0x84a91e204a84ca25ull}, // 81
    {0xf9f15239265b835full, 0xa488d7b32a392c5aull, 0x55460328759579a5ull,
     0xbb21725dd4f39831ull}, // 82
    {0xff68694c8395c202ull, 0x32177a1403e92eb8ull, 0x819d8d1cdecd2b87ull,
     0xc2c687c3be8947d9ull}, // 83
    {0x3e9af7688dd9c9d2ull, 0xaa881d8e5601c0bcull, 0xa028e82e1cacc3daull,
     0xb9f409c18218a94eull}, // 84
    {0x3a2caf15fea3097eull, 0x32eadb916f7822feull, 0x89d217dc678eba61ull,
     0x00ddcccba588fe80ull}, // 85
    {0x4974e7e425b78639ull, 0xafab9d54a1cb57f0ull, 0x939a9ac89ede6701ull,
     0x1f31aad598ae1c01ull}, // 86
    {0x3e742d39c0cd1dcdull, 0x6ec160d2056cdf83ull, 0xac652324904218deull,
     0x6b31eaa4cd5fce2eull}, // 87
    {0x2b2f70238f7bb348ull, 0x8053bd1594f3ee03ull, 0xd23de24881a46e60ull,
     0xb31f14763efc2fdeull}, // 88
    {0x25d37308c50272a3ull, 0x9fc5d93c6b6880f6ull, 0x4db6ad151a0997efull,
     0x564343ed71b3361eull}, // 89
    {0x7e9d41e792755f65ull, 0xfb983ed49b01728aull, 0xd6967d8879543fadull,
     0x1e32d96ebcd03ad2ull}, // 90
    {0xbff51479cd08eae6ull, 0x28faab0720195964ull, 0x5e2bb6b3e5c5bf96ull,
     0xf99d2ebb4d9cf808ull}, // 91
    {0xa93838b2b2facf2full, 0x642ad2c84b8d7364ull, 0x85bdfc0e8337c778ull,
     0x3131c89846e4307cull}, // 92
    {0x96fefe75184e435full, 0x7332f972125a5b90ull, 0x336bb31992e7ef6bull,
     0xee1b1f989a93fb7dull}, // 93
    {0x5fe7f49b80fe7821ull, 0xa2e6bad6f292a00cull, 0xd2a1beed3b7d658full,
     0x6e23ee9496483e39ull}, // 94
    {0xb73a1b17db50961eull, 0xbe23906a3cf5ab17ull, 0x6f08fc89bb566878ull,
     0x0ce153a4fb4bc87cull}, // 95
    {0xd5bd1dd64440d599ull, 0x569cfd7fdf22e5e6ull, 0x40e3f2db131945eeull,
     0x96271c4215bc5751ull}, // 96
    {0x4dc5128771ea2a61ull, 0x83c3e8744b8be7b3ull, 0x7260eca4ec280378ull,
     0x546129c12ebcc951ull}, // 97
    {0xb1a086398cd3571full, 0x3c90cba51b99357full, 0x88511a873b35f22dull,
     0x88a44d7ddec7167aull}, // 98
    {0x7596187172d0128aull, 0xd245b3c9afbe9017ull, 0xb13f315bfa9a5886ull,
     0x68d479d8bf8ee672ull}, // 99
    {0x5d94cec7bb16311eull, 0xc76b937f2b726649ull, 0xa97939faa1b3dd3dull,
     0x30b80a6756e2fe05ull}, // 100
    {0x27678261b27e6d47ull, 0x7d406177d2ab142dull, 0x37a0eda486711d57ull,
     0xe4af90d596aaf935ull}, // 101
    {0x84bfece46982e9adull, 0x6dc04569efb0fb35ull, 0xa0a7b9898965a257ull,
     0xa681b2507c327f5dull}, // 102
    {0xe61e4d3428496cfdull, 0x070fd04b5ac2fbb2ull, 0x86170e92aadd6dd7ull,
     0x9f40385e09615069ull}, // 103
    {0xa95d002bbef27726ull, 0x6a44873c02e54ba6ull, 0x6ec145e7d7de4bb3ull,
     0xb5611bbe4529fecfull}, // 104
    {0x061fb83d932d61c2ull, 0x46e90ccea3f7b1e8ull, 0xdaaf743fd79fab68ull,
     0x26032007e69fcf48ull}, // 105
    {0x1681fa51476d554aull, 0x04ea3f17c0dbaddcull, 0xb9afd6d84dc5c2ecull,
     0x3adcb097c0213946ull}, // 106
    {0x2fa2038a553365aaull, 0x928cc6d24e1b11cdull, 0xcd379a123a219449ull,
     0xc8134d8285034e95ull}, // 107
    {0xdc9bd67d2e02a649ull, 0xe40772ba35e00895ull, 0x2121ae056ca79c82ull,
     0x1af18f6d6d90e07eull}, // 108
    {0xeffd263832629425ull, 0x2d291b692207f954ull, 0xb73bb6aea209b0f4ull,
     0xfaef4e97d6833e7aull}, // 109
    {0x8f9f921b68d09838ull, 0x65f3a2f2a337901aull, 0x5c78e18d42786e52ull,
     0x00dd0c627e916710ull}, // 110
    {0x7cd50428165c13cbull, 0x688a29bcf68a3bb9ull, 0x1e55f1697d15da4bull,
     0xc2175080c82ae9f0ull}, // 111
    {0xdfcb984bad42a7e3ull, 0xc8f2538a2c81f97eull, 0x6c1836bdb1baa7b3ull,
     0x606c0b98892933d5ull}, // 112
    {0xfb49acc39c0f5162ull, 0xabef47e27c0bb3b9ull, 0xc40af49e2ce38f8bull,
     0xbb381a31a1230628ull}, // 113
    {0x12ffe5e0f7e8ffa2ull, 0x2096b089097612f2ull, 0x9eda6803d028cb59ull,
     0x1d3e4fddad162e40ull}, // 114
    {0xf754b98ea6e971ccull, 0xbbd6c6f05028da7aull, 0x0e654502c700b392ull,
     0x7d5055a08f6c69b9ull}, // 115
    {0xf6e2131c010e656full, 0x64275b85c0d5534full, 0xa1909c7be9b025b8ull,
     0xca41930b1e2fe478ull}, // 116
    {0x0034a4b85c2218f6ull, 0x35a845f766f9e622ull, 0x85f535137064b329ull,
     0xb8b86c34a3551a3eull}, // 117
    {0xc0cea2691281c3d9ull, 0x5336877e8ea5c2edull, 0x70f11b8b13cf057dull,
     0x1e787962948c988full}, // 118
    {0x8ffeeb371e7c5689ull, 0x4593c9fe36af5d98ull, 0x382f8ec98479f075ull,
     0x9692b2b9db63abb6ull}, // 119
    {0xa0a766d9925cd823ull, 0x9221b8701337f7a1ull, 0x01c1b9a5d3379671ull,
     0x63e928754dee9f78ull}, // 120
    {0x6e45d77fcdeed1b7ull, 0x601ecd33a6df9c48ull, 0x9492977ec5cac6c6ull,
     0x9d036e2c9a3dcc2dull}, // 121
    {0x152dd39588942e1dull, 0xdd0060d30f8992fdull, 0x4663b612c7b68517ull,
     0x0789dbabe974a285ull}, // 122
    {0xfa85b679bf689755ull, 0xcedd41ac904603ecull, 0xb054828b60bc5667ull,
     0x6beb06ed89428cc2ull}, // 123
    {0x914d90e16060e578ull, 0xfd9df667f1703668ull, 0x86bf04d5fce59cf4ull,
     0x2f2e1aa7fc754effull}, // 124
    {0xbb7f3e5caf41ca94ull, 0x09467c246df1903cull, 0x1fa2a6635b6b680dull,
     0x78bb600536e10770ull}, // 125
    {0x7178022ef27863cfull, 0x4e150c491a52f82eull, 0x979f503416a3805bull,
     0x8c8042e184c4dc7full}, // 126
    {0xdf0adea8f71793e6ull, 0x1f8e38269dff7bf5ull, 0xcee2e8ba5c21871bull,
     0xb275b0bcd26a05d3ull}, // 127
    {0x6b576c43b895b512ull, 0x2cf8ff19e49cdd7bull, 0xa79c047b78701c4aull,
     0xbb1b29bf515a4948ull}, // 128
    {0xf57e5925c73f44eaull, 0x6cc9600be0321707ull, 0xe0c1aa55715877baull,
     0x88542cfc9b65597eull}, // 129
    {0x2bda4ffd7b0b34afull, 0x721a2abddac8839aull, 0x2fe55f1785618a0aull,
     0x9d44834580dacf7full}, // 130
    {0xed731dcb8d5cf0efull, 0x57bb45c0560b9704ull, 0x15cad5d71d2c88d4ull,
     0xc961992f4eee0ed5ull}, // 131
    {0x84d35919a03a16c3ull, 0xe31812f8b3267f1bull, 0xb68c7329211c567dull,
     0x15b5d90511c1131dull}, // 132
    {0x87290424b6671456ull, 0x2624e662e700d2b2ull, 0xde0016bd1c314b53ull,
     0x091171d41162485aull}, // 133
    {0x33538eb936cfb3abull, 0x211d0ed4b6027c19ull, 0x0492463a7b81d74aull,
     0xbbe046daaa72f20cull}, // 134
    {0xdfb3d20f1b8379dbull, 0x3f216fe91e7d21c1ull, 0xb29f076db670fe8bull,
     0x138e40b974424a77ull}, // 135
    {0x6d89f75405c6289full, 0x06c6d4a6a72969abull, 0x14d041d73284be5aull,
     0xb7829fad97de99e0ull}, // 136
    {0x38822cb1a5684d15ull, 0xda12dc6c391306a5ull, 0xd72030508b82eb3aull,
     0xa082490fcd84fbddull}, // 137
    {0xfa272e885152e19cull, 0x5fbaba10ecc27f4eull, 0x1ba53850d30b2c87ull,
     0x026e5ae3d9ff2209ull}, // 138
    {0x8b0ed03a73663095ull, 0xfdd4ea6a4d3b8bbeull, 0x0c2600e49646cea1ull,
     0x5b0839ad3b33995dull}, // 139
    {0xdb786266fa54fc2bull, 0x7fbc8bff2ab76d88ull, 0xe75575a12ae6a515ull,
     0x60220346289b1939ull}, // 140
    {0xaf75e4269fc679f3ull, 0x9932897fbbc04eacull, 0x80d91dfd913ecb83ull,
     0x6422b9d6efefbb15ull}, // 141
    {0xfbf56e94deee00f2ull, 0xb0821f425c847ba0ull, 0xacf77a3107a02a3dull,
     0xce4ec2f90ac28cb2ull}, // 142
    {0x998a001932d4d298ull, 0xce189252379d84b1ull, 0x257072d89378a7b3ull,
     0xa0d9c5340c55c8baull}, // 143
    {0x2b307eaa1c27ea83ull, 0x95cc0f22a9518cb9ull, 0xc04abc63dbeb8b32ull,
     0xe8665b1a31b8b66bull}, // 144
    {0x59363ec0619aa58full, 0xd467785693351a09ull, 0x40d45b7852da4ee5ull,
     0x2e00d84af22919b2ull}, // 145
    {0x773230e75d848476ull, 0x417d2677987cb0a7ull, 0x7f3508d20410cc63ull,
     0x5b2165ff2175f5f7ull}, // 146
    {0x046b48a40cfc900dull, 0x3efbd6cee6a27cc1ull, 0x46b8e7d72400b852ull,
     0x7ad400d63f7f6632ull}, // 147
    {0x293e6f0bca2ad6c5ull, 0x267452d91799be92ull, 0xf79f1493d6977b82ull,
     0x9a8a4d2bfb54855full}, // 148
    {0x7915f768b43a419dull, 0x37ee9e17d5406e44ull, 0xfd911483ec0d1d32ull,
     0xaa3bc49a74055daeull}, // 149
    {0x3a5c5e73abaef3aeull, 0x5161bfbc9f154fe1ull, 0x4c0a876f85a9933dull,
     0x10368fa132303ea4ull}, // 150
};

// Renders a hash as exactly sixteen lowercase hex digits with leading zeros; for example, 0x1
// becomes 0000000000000001. The EXPECT_EQ below therefore compares two strings, and a mismatch
// prints both hashes in the same form as the literals in kDiscHashes, ready to paste into the
// table. Comparing the integers directly would make gtest print them in decimal, which cannot be
// matched against the table by eye.
std::string Hex(uint64_t v)
{
    // Sixteen digits plus the terminating null need seventeen bytes, so twenty leaves room. A
    // uint64_t never needs more than sixteen hex digits, so the text is never cut short.
    char text[20];
    // %llx expects an unsigned long long, and uint64_t may be a different type of the same width
    // on some platforms, so the cast keeps the argument matching the format. Passing sizeof text
    // bounds snprintf to the buffer, and the returned std::string is built from the
    // null-terminated array.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The parameter is an effect index as used to subscript effects::EffectTable, starting at 1, not a
// row of kDiscHashes; the test subtracts one to reach the row. The fixture holds no state.
// EffectOutputHash sets the shared effects::RandSeed itself before every stage, so each
// instantiated test gives the same result alone or after any other, whatever an earlier test left
// in the generator.
class EffectPixels : public ::testing::TestWithParam<int> { };

} // namespace

// Compares one effect's fingerprint at each of the four sizes with its pinned value. EXPECT_EQ
// rather than ASSERT_EQ lets every size be checked and reported even when the first already
// differs, which shows whether a change touches all sizes or only some. The message names the
// effect by number and by its Name from the table, along with the width and height, because a hash
// alone gives no hint of which pixels changed.
TEST_P(EffectPixels, AtDiscSizesAreUnchanged)
{
    // GetParam yields a value from 1 to effects::EffectCount inclusive, as set by the Range below.
    const int index = GetParam();
    // Each EffectOutputHash call feeds every pixel of its eleven stages into one running FNV-1a
    // hash that carries over from stage to stage. After each stage it also XORs in the generator
    // state, so a change in how many random numbers an effect draws alters the value even where
    // its pixels agree. Row index - 1 of kDiscHashes is read, so the lookup stays inside the table
    // only while effects::EffectCount is at most 150, its row count; an effect added beyond that
    // needs a new row.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Hex(EffectOutputHash(index, kSizes[k][0], kSizes[k][1])),
                  Hex(kDiscHashes[index - 1][k]))
            << "effect " << index << " " << effects::EffectTable[index].Name << " at "
            << kSizes[k][0] << "x" << kSizes[k][1];
}

// testing::Range is half-open, so EffectCount + 1 as the end makes the last effect the final
// parameter, and starting at 1 means table entry 0 is never drawn here. The prefix Table and the
// names from the lambda give test names such as
// Table/EffectPixels.AtDiscSizesAreUnchanged/effect90, so a single effect can be rerun through
// --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Table, EffectPixels, ::testing::Range(1, effects::EffectCount + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                             // gtest needs each generated name to be unique and made only of
                             // letters, digits and underscores. The word effect followed by the
                             // decimal index meets both rules, since every index in the range
                             // differs. Building the name from the index rather than the effect's
                             // Name keeps it valid even if a Name contains spaces or punctuation.
                             return "effect" + std::to_string(param.param);
                         });
